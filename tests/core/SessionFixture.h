#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedFrontEnd.h"
#include "core/table/TallySession.h"
#include "fixtures/FixturePath.h"
#include "fixtures/TextWorkbook.h"
#include "unicode/Utf8.h"

namespace quillmere::test {

// A session as the window has it after start-up, with a scripted front end.
class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() { session.Reset(Language::Japanese); }

    // The visible row of a table, in UTF-8 for readable failures.
    static std::vector<std::string> Row(const TallyTable& table, int row) {
        std::vector<std::string> texts;
        for (const Text& text : table.Rows(row)) texts.push_back(Utf8FromUtf16(text));
        return texts;
    }
    // The ids (column 1) of the data rows.
    static std::vector<std::string> Ids(const TallyTable& table) {
        std::vector<std::string> ids;
        for (int r = 1; r < table.RowCount(); ++r) ids.push_back(Utf8FromUtf16(table.Cell(r, 1)));
        return ids;
    }
    static std::string Cell(const TallyTable& table, int col, int row) {
        return Utf8FromUtf16(table.Cell(row, col));
    }

    // The events of a command that opened a workbook: busy label up and down,
    // then the layout; questions in between.
    static std::vector<std::string> Opened(std::vector<std::string> between = {}) {
        std::vector<std::string> events{"busy"};
        events.insert(events.end(), between.begin(), between.end());
        events.push_back("idle");
        events.push_back("layout");
        return events;
    }

    TallySession session;
    ScriptedFrontEnd frontEnd;
};

// A roster sheet: headings id, クラス, 出席番号, 学生氏名 and one row per id.
inline FixtureSheet RosterSheet(const std::vector<std::string>& ids) {
    FixtureSheet sheet;
    sheet.Rows.push_back({"id", "クラス", "出席番号", "学生氏名"});
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        sheet.Rows.push_back({ids[i], "1A", n, "氏名" + n});
    }
    return sheet;
}

// A forms export sheet "Form1" without an ID column: start and end times in
// A and B, the key in C, a name in D, then the questions from E on. Each
// response is its key followed by its answers.
inline FixtureSheet FormsSheet(const std::vector<std::string>& questions,
                               const std::vector<std::vector<std::string>>& responses) {
    FixtureSheet sheet;
    sheet.Name = "Form1";
    std::vector<std::string> headings{"開始時刻", "完了時刻", "学籍番号", "名前"};
    headings.insert(headings.end(), questions.begin(), questions.end());
    sheet.Rows.push_back(headings);
    for (const auto& response : responses) {
        std::vector<std::string> row{"9:00", "9:05", response[0], "回答者"};
        row.insert(row.end(), response.begin() + 1, response.end());
        sheet.Rows.push_back(row);
    }
    return sheet;
}

}  // namespace quillmere::test
