/*
 * Writes a small workbook for reader tests with libxlsxwriter and then patches one cell in it with
 * libzip. WriteReaderFixture fills the sheets and closes the book, which puts the file on disk,
 * and only then can MakeErrorCell open it as an archive and replace the sheet's XML. A failed step
 * that is checked ends the work and returns false.
 */
#include "ReaderFixture.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <memory>
#include <vector>

namespace quillmere::test {

namespace {

// libxlsxwriter writes =NA() with the cached text "#N/A" as t="str"; an
// error result is t="e" (ECMA-376 18.18.11).
bool MakeErrorCell(const std::string& path, const char* part) {
    int error = 0;
    // Without ZIP_CREATE among the flags, a missing file is an error and no empty archive is made.
    zip_t* zip = zip_open(path.c_str(), 0, &error);
    if (!zip) return false;
    zip_stat_t stat;
    // The size from zip_stat is needed for the buffer below, so the entry is opened only if that
    // call succeeded.
    zip_file_t* file = zip_stat(zip, part, 0, &stat) == 0 ? zip_fopen(zip, part, 0) : nullptr;
    if (!file) {
        zip_discard(zip);
        return false;
    }
    std::string xml(stat.size, '\0');
    const bool read = zip_fread(file, xml.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    zip_fclose(file);
    const std::string from = "t=\"str\"><f>NA()</f>", to = "t=\"e\"><f>NA()</f>";
    const auto at = xml.find(from);
    // If the cell is not written in the expected form, the fixture fails here instead of passing
    // on a plain string where tests expect an error.
    if (!read || at == std::string::npos) {
        zip_discard(zip);
        return false;
    }
    xml.replace(at, from.size(), to);
    // The buffer must outlive zip_close, which writes it.
    zip_source_t* source = zip_source_buffer(zip, xml.data(), xml.size(), 0);
    if (!source || zip_file_add(zip, part, source, ZIP_FL_OVERWRITE) < 0) {
        // A source that was added belongs to the archive. It is freed here only when adding it
        // failed.
        if (source) zip_source_free(source);
        zip_discard(zip);
        return false;
    }
    return zip_close(zip) == 0;
}

}  // namespace

bool WriteReaderFixture(const std::string& path, bool chartActive) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) return false;
    lxw_worksheet* roster = workbook_add_worksheet(book, "Roster");
    // Being added second makes this sheet xl/worksheets/sheet2.xml, the part patched at the end.
    lxw_worksheet* data = workbook_add_worksheet(book, "Data");
    lxw_chartsheet* chartSheet = workbook_add_chartsheet(book, "Chart1");

    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy/mm/dd");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy/mm/dd hh:mm");
    lxw_format* time = workbook_add_format(book);
    format_set_num_format(time, "h:mm");
    lxw_format* yen = workbook_add_format(book);
    // The backslash in the format makes the yen sign a literal character.
    format_set_num_format(yen, "\\¥#,##0.00");

    worksheet_write_string(roster, 0, 0, "x", nullptr);

    // Rows and columns from 0 here: C3 is (2, 2).
    worksheet_write_string(data, 2, 2, "ID", nullptr);
    worksheet_write_string(data, 2, 3, "名前", nullptr);
    worksheet_write_string(data, 2, 4, "日付", nullptr);
    worksheet_write_string(data, 2, 5, "金額", nullptr);
    worksheet_write_number(data, 3, 2, 20210001, nullptr);
    // Both the first character and the emoji need two UTF-16 units each, which tests the
    // conversion from UTF-8.
    worksheet_write_string(data, 3, 3, "𠮷野家 😀", nullptr);
    worksheet_write_number(data, 3, 4, 43931, date);
    worksheet_write_number(data, 3, 5, 1234.5, yen);
    worksheet_write_boolean(data, 4, 2, 1, nullptr);
    worksheet_write_boolean(data, 4, 3, 0, nullptr);
    // libxlsxwriter does not calculate formulas, so the result is given as text.
    worksheet_write_formula_str(data, 4, 4, "=NA()", nullptr, "#N/A");
    worksheet_write_number(data, 4, 5, 0.00001, nullptr);
    worksheet_write_number(data, 5, 2, 1234567890123456, nullptr);
    worksheet_write_number(data, 5, 3, 43931.5, dateTime);
    worksheet_write_number(data, 5, 4, 0.5, time);
    worksheet_write_number(data, 5, 5, 2.5, nullptr);
    // This is F9. Rows 7 and 8 stay empty, which leaves a gap inside the used area.
    worksheet_write_string(data, 8, 5, "end", nullptr);
    worksheet_activate(data);

    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
    chart_add_series(chart, nullptr, "=Data!$C$4:$C$6");
    chartsheet_set_chart(chartSheet, chart);
    // Runs after Data was activated, so the later call decides which sheet is active.
    if (chartActive) chartsheet_activate(chartSheet);

    // Closing also frees the book with its sheets and formats, so none of them may be used after
    // this.
    if (workbook_close(book) != LXW_NO_ERROR) return false;
    return MakeErrorCell(path, "xl/worksheets/sheet2.xml");
}

}  // namespace quillmere::test
