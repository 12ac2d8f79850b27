/*
 * Fills a one-sheet workbook through libxlsxwriter, row by row, with values made from the row
 * number and from pseudo-random draws. Headings take row 0 and answers start at row 1, so the loop
 * counter is at once the sheet row, the response id and the argument of RosterMemberId, which ties
 * a response to its roster member. The draws share one generator, so an added or moved Next() call
 * changes the values after it. The file is written in workbook_close, whose result decides
 * success.
 */
#include "FormsWorkbook.h"

#include <xlsxwriter.h>

#include <array>
#include <cstdio>

#include "XorShift.h"

namespace quillmere::bench {

namespace {

// The heading array has this length, and an entry left out of it would be a null pointer.
constexpr int kColumns = 25;

}  // namespace

// The number is padded to six digits, so 42 becomes student000042 before the @; a larger one takes
// more digits, and even the longest int fits the buffer.
std::string RosterMemberId(int r) {
    char text[48];
    std::snprintf(text, sizeof text, "student%06d@school.example.jp", r);
    return text;
}

bool WriteFormsWorkbook(const std::string& path, int rows, std::string& error) {
    lxw_workbook_options options = {};
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    if (!wb) {
        error = "cannot create " + path;
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Form1");
    lxw_format* dateTime = workbook_add_format(wb);
    format_set_num_format(dateTime, "yyyy/m/d h:mm:ss");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy/mm/dd");

    static const std::array<const char*, kColumns> kHeadings = {
        "ID",       "開始時刻", "完了時刻",    "メール",  "名前",
        "出席番号", "クラス",   "Q1 満足度",   "Q2 理由", "Q3 回数",
        "Q4 日付",  "Q5 選択",  "Q6 自由記述", "Q7 点数", "Q8 はい/いいえ",
        "Q9 時間",  "Q10 感想", "Q11",         "Q12",     "Q13",
        "Q14",      "Q15",      "Q16",         "Q17",     "Q18"};
    static const std::array<const char*, 5> kChoices = {"とても満足", "満足", "ふつう", "不満", "とても不満"};
    static const std::array<const char*, 4> kClasses = {"1年A組", "1年B組", "2年A組", "2年B組"};
    static const std::array<const char*, 3> kYesNo = {"はい", "いいえ", "わからない"};

    for (int c = 0; c < kColumns; ++c)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), kHeadings[c], nullptr);

    XorShift random;
    char text[160];
    for (int r = 1; r <= rows; ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        // Date-times are day numbers with the time as a fraction. 500 rows make a day and up to
        // 999 seconds are added, so starts need not rise from row to row: row 500 starts at 43932
        // plus that offset.
        const double start = 43931.0 + r / 500.0 + (random.Next() % 1000) / 86400.0;
        worksheet_write_number(ws, row, 0, r, nullptr);
        worksheet_write_number(ws, row, 1, start, dateTime);
        // 60 to 959 seconds later, so an answer ends after it starts.
        worksheet_write_number(ws, row, 2, start + (random.Next() % 900 + 60) / 86400.0, dateTime);
        worksheet_write_string(ws, row, 3, RosterMemberId(r).c_str(), nullptr);
        std::snprintf(text, sizeof text, "生徒 %d 番", r);
        worksheet_write_string(ws, row, 4, text, nullptr);
        worksheet_write_number(ws, row, 5, 20210000 + r, nullptr);
        worksheet_write_string(ws, row, 6, kClasses[random.Next() % kClasses.size()], nullptr);
        worksheet_write_string(ws, row, 7, kChoices[random.Next() % kChoices.size()], nullptr);
        std::snprintf(text, sizeof text, "理由その%u: 授業がわかりやすかったため", random.Next() % 50);
        worksheet_write_string(ws, row, 8, text, nullptr);
        worksheet_write_number(ws, row, 9, random.Next() % 20, nullptr);
        worksheet_write_number(ws, row, 10, 43900 + random.Next() % 100, date);
        worksheet_write_string(ws, row, 11, kChoices[random.Next() % kChoices.size()], nullptr);
        // r makes this text different in each row, so the shared strings grow with rows, while the
        // reasons above repeat among 50.
        std::snprintf(text, sizeof text,
                      "自由記述の回答 %d: とても楽しかったです。また参加したいと思います。", r);
        worksheet_write_string(ws, row, 12, text, nullptr);
        worksheet_write_number(ws, row, 13, (random.Next() % 1000) / 10.0, nullptr);
        worksheet_write_string(ws, row, 14, kYesNo[random.Next() % kYesNo.size()], nullptr);
        worksheet_write_number(ws, row, 15, (random.Next() % 86400) / 86400.0, dateTime);
        std::snprintf(text, sizeof text, "Comment %d", r);
        worksheet_write_string(ws, row, 16, text, nullptr);
        for (int c = 17; c < kColumns; ++c) {
            if (c % 2)
                worksheet_write_number(ws, row, static_cast<lxw_col_t>(c), random.Next() % 5 + 1, nullptr);
            else
                worksheet_write_string(ws, row, static_cast<lxw_col_t>(c),
                                       kYesNo[random.Next() % kYesNo.size()], nullptr);
        }
    }
    // Frees wb on failure too, so neither path below may touch it again.
    const lxw_error result = workbook_close(wb);
    if (result != LXW_NO_ERROR) {
        error = std::string("libxlsxwriter: ") + lxw_strerror(result);
        return false;
    }
    return true;
}

}  // namespace quillmere::bench
