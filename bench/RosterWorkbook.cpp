/*
 * Writes one row per member below a heading row, with libxlsxwriter building the sheet and
 * workbook_close producing the file. The id comes from RosterMemberId, which the forms workbook
 * uses too, so its response r finds member r. Class, number and names follow from r alone, while
 * sex and club are drawn.
 */
#include "RosterWorkbook.h"

#include <xlsxwriter.h>

#include <array>
#include <cstdio>

#include "FormsWorkbook.h"
#include "XorShift.h"

namespace quillmere::bench {

bool WriteRosterWorkbook(const std::string& path, int rows, std::string& error) {
    lxw_workbook_options options = {};
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    if (!wb) {
        error = "cannot create " + path;
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, "名簿");
    static const std::array<const char*, 8> kHeadings = {"id",       "クラス", "出席番号", "学生氏名",
                                                         "ふりがな", "性別",   "部活",     "備考"};
    static const std::array<const char*, 6> kClubs = {"サッカー部", "吹奏楽部", "美術部",
                                                      "陸上部",     "帰宅部",   "科学部"};
    for (std::size_t c = 0; c < kHeadings.size(); ++c)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), kHeadings[c], nullptr);

    XorShift random;
    char text[96];
    for (int r = 1; r <= rows; ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        worksheet_write_string(ws, row, 0, RosterMemberId(r).c_str(), nullptr);
        // The year changes every 40 members and the letter every 120, so the classes repeat after
        // 960. Member 130 has 130 / 40 = 3, which gives year 1, and 130 / 120 = 1, letter B; the
        // number below is 130 % 40 + 1 = 11.
        std::snprintf(text, sizeof text, "%d年%c組", (r / 40) % 3 + 1, 'A' + (r / 120) % 8);
        worksheet_write_string(ws, row, 1, text, nullptr);
        worksheet_write_number(ws, row, 2, r % 40 + 1, nullptr);
        std::snprintf(text, sizeof text, "生徒 %d", r);
        worksheet_write_string(ws, row, 3, text, nullptr);
        std::snprintf(text, sizeof text, "せいと %d", r);
        worksheet_write_string(ws, row, 4, text, nullptr);
        worksheet_write_string(ws, row, 5, random.Next() % 2 ? "男" : "女", nullptr);
        worksheet_write_string(ws, row, 6, kClubs[random.Next() % kClubs.size()], nullptr);
        // Other members get no cell in this column, not an empty text.
        if (r % 7 == 0) worksheet_write_string(ws, row, 7, "転入生", nullptr);
    }
    const lxw_error result = workbook_close(wb);
    if (result != LXW_NO_ERROR) {
        error = std::string("libxlsxwriter: ") + lxw_strerror(result);
        return false;
    }
    return true;
}

}  // namespace quillmere::bench
