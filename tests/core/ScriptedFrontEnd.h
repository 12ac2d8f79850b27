#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/messages/TallyFrontEnd.h"
#include "unicode/Utf8.h"

namespace quillmere::test {

// Answers the questions from a script and records, in order, everything the
// commands asked of the window:
//   "message <text>", "ask <buttons> <text>", "busy", "idle", "layout",
//   "choose <proposed letters> of <letters>:<matches> ..." (every column).
class ScriptedFrontEnd : public TallyFrontEnd {
public:
    std::deque<QuestionAnswer> Answers;
    // Answers to the key column's choice: a column's letters or heading, or
    // nullopt to cancel. Without one the proposed column is taken.
    std::deque<std::optional<std::u16string>> KeyColumns;
    std::vector<std::string> Events;
    bool Busy = false;
    // The language the commands speak in; the tests read the Japanese texts.
    Language Speaks = Language::Japanese;

    Language MessageLanguage() const override { return Speaks; }

    void ShowMessage(const Text& text) override { Events.push_back("message " + Utf8FromUtf16(text)); }

    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override {
        static const char* const names[] = {"ok", "ok-cancel", "yes-no"};
        Events.push_back(std::string("ask ") + names[static_cast<int>(buttons)] + " " + Utf8FromUtf16(text));
        if (buttons == QuestionButtons::Ok) return QuestionAnswer::Ok;
        if (Answers.empty()) {
            ADD_FAILURE() << "unscripted question: " << Utf8FromUtf16(text);
            return buttons == QuestionButtons::YesNo ? QuestionAnswer::No : QuestionAnswer::Cancel;
        }
        const QuestionAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    void ShowBusy() override {
        EXPECT_FALSE(Busy) << "busy label shown twice";
        Busy = true;
        Events.push_back("busy");
    }
    void HideBusy() override {
        EXPECT_TRUE(Busy) << "busy label hidden while not shown";
        Busy = false;
        Events.push_back("idle");
    }
    void TablesChanged() override { Events.push_back("layout"); }

    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override {
        std::string event = "choose " + Utf8FromUtf16(choice.Columns[choice.Proposed].Letters) + " of";
        for (const KeyColumnCandidate& column : choice.Columns)
            event += " " + Utf8FromUtf16(column.Letters) + ":" + std::to_string(column.Matches);
        Events.push_back(event);
        if (KeyColumns.empty()) return choice.Proposed;
        const std::optional<std::u16string> answer = KeyColumns.front();
        KeyColumns.pop_front();
        if (!answer) return std::nullopt;
        const std::optional<int> found = FindKeyColumn(choice, *answer);
        if (!found) ADD_FAILURE() << "no column " << Utf8FromUtf16(*answer);
        return found;
    }

    // The events since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Events);
        return taken;
    }
};

}  // namespace quillmere::test
