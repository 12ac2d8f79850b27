// Writes a forms-export-like .xlsx workbook (mixed text, numbers and dates)
// for the .xls reader benchmark; make-xls-inputs.sh has LibreOffice save it
// as .xls. Usage: XlsBenchWorkbook ROWS OUT.xlsx
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Fills one sheet and writes it out on closing: a header row, then ROWS data rows of 25 columns.
// Cell values follow from the row and column numbers alone, so the same ROWS gives the same cells.
// The first five columns have fixed roles, and the other twenty cycle through four kinds of cell.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROWS OUT.xlsx\n", argv[0]);
        return 2;
    }
    const int rows = std::atoi(argv[1]);
    lxw_workbook* book = workbook_new(argv[2]);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Form1");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy/mm/dd hh:mm:ss");
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "yyyy/mm/dd");
    const char* choices[] = {"はい", "いいえ", "どちらでもない", "Yes", "No"};
    constexpr int kCols = 25;
    for (int c = 0; c < kCols; ++c)
        worksheet_write_string(sheet, 0, c, ("質問" + std::to_string(c + 1)).c_str(), nullptr);
    for (int r = 1; r <= rows; ++r) {
        worksheet_write_number(sheet, r, 0, r, nullptr);
        // The whole part counts days and the fraction is the time of day, hence the division by a
        // double: row 97 gives exactly 44001.
        worksheet_write_number(sheet, r, 1, 44000 + r / 97.0, stamp);
        worksheet_write_number(sheet, r, 2, 44000 + r / 96.0, stamp);
        worksheet_write_string(sheet, r, 3, ("user" + std::to_string(r) + "@example.jp").c_str(), nullptr);
        worksheet_write_string(sheet, r, 4, ("生徒 " + std::to_string(20210000 + r)).c_str(), nullptr);
        for (int c = 5; c < kCols; ++c) {
            // Column 5 is a number, 6 a date, 7 free text, 8 a choice, and 9 a number again. The
            // number in the free text differs in every cell (row 1, column 7 gives 32), while the
            // choices repeat.
            switch (c % 4) {
                case 0:
                    worksheet_write_string(sheet, r, c, choices[(r + c) % 5], nullptr);
                    break;
                case 1:
                    worksheet_write_number(sheet, r, c, (r * 7 + c) % 100, nullptr);
                    break;
                case 2:
                    worksheet_write_number(sheet, r, c, 43900 + (r + c) % 365, day);
                    break;
                default:
                    worksheet_write_string(sheet, r, c, ("自由記述 " + std::to_string(r * kCols + c)).c_str(),
                                           nullptr);
            }
        }
    }
    // The library assembles the file here, so a failure to write it shows up in this result.
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
