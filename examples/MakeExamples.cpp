// Writes the two example workbooks of the README: a class roster and a survey
// export with its "Form1" sheet. Usage: make_examples OUTPUT_FOLDER
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

bool WriteSheet(const std::string& path, const char* sheetName, const std::vector<Row>& rows) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook) return false;
    // A fixed creation time, so that writing the examples again gives the same bytes.
    lxw_doc_properties properties{};
    properties.created = 1715299200;  // 2024-05-10
    workbook_set_properties(workbook, &properties);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].empty()) worksheet_write_string(sheet, r, c, rows[r][c].c_str(), nullptr);
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

std::string Mail(int n) {
    return "s24" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "@example.ed.jp";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const char* names[] = {"青木 葵",   "石川 蓮",   "上田 陽菜", "江藤 湊",     "大野 結衣",
                           "加藤 悠真", "木村 芽依", "小林 大和", "佐藤 さくら", "鈴木 颯"};

    // The roster: the id (the address the survey records) first.
    std::vector<Row> roster{{"メール", "クラス", "出席番号", "学生氏名"}};
    for (int n = 1; n <= 10; ++n) roster.push_back({Mail(n), "2年B組", std::to_string(n), names[n - 1]});

    // The export: ID, times, the address (the key, in column D after "ID"),
    // the name, then one column per question.
    std::vector<Row> forms{
        {"ID", "開始時刻", "完了時刻", "メール", "名前", "参加しますか", "人数", "連絡事項"}};
    const struct {
        int student;
        const char* attend;
        const char* people;
        const char* note;
    } responses[] = {
        {3, "はい", "2", ""},
        {1, "はい", "1", "駐車場を使います"},
        {7, "いいえ", "0", ""},
        {4, "はい", "3", ""},
        {9, "はい", "1", "遅れて行きます"},
        {2, "いいえ", "0", ""},
        {7, "はい", "1", "予定が変わりました"},  // a second answer: the later one counts
        {0, "はい", "1", ""},                    // an address not on the roster
    };
    int id = 0;
    for (const auto& r : responses) {
        ++id;
        const std::string mail = r.student ? Mail(r.student) : "guest@example.com";
        const std::string name = r.student ? names[r.student - 1] : "ゲスト";
        forms.push_back({std::to_string(id), "2024/05/10 9:0" + std::to_string(id),
                         "2024/05/10 9:1" + std::to_string(id), mail, name, r.attend, r.people, r.note});
    }

    if (!WriteSheet(folder + "/roster.xlsx", "名簿", roster) ||
        !WriteSheet(folder + "/forms.xlsx", "Form1", forms)) {
        std::fprintf(stderr, "make_examples: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
