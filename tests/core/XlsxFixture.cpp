/*
 * Turns rows of strings into real .xlsx files for tests to open, and returns the path of each. The
 * cells go through libxlsxwriter first; if a sheet held an error cell, the finished file is then
 * reopened with libzip and its sheet XML patched. All workbooks of a process share one temporary
 * folder, so writing the same file name twice replaces the earlier workbook.
 */
#include "XlsxFixture.h"

#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace quillmere::test {

namespace {

// The process id in the folder name keeps test programs running at the same time out of each
// other's files.
struct FixtureDirHolder {
    std::string Path;
    FixtureDirHolder() {
        const auto dir =
            std::filesystem::temp_directory_path() / ("quillmere-fixtures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Path = dir.string();
    }
    ~FixtureDirHolder() {
        // With an error_code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

// libxlsxwriter stores a formula's cached result as a string (t="str"); an
// error value needs t="e" (ECMA-376 18.18.11), so the sheet part is patched.
void MarkErrorResults(const std::string& path, int sheetCount) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), 0, &error);
    if (!archive) throw std::runtime_error("cannot reopen " + path);
    for (int s = 1; s <= sheetCount; ++s) {
        const std::string part = "xl/worksheets/sheet" + std::to_string(s) + ".xml";
        zip_stat_t stat;
        if (zip_stat(archive, part.c_str(), 0, &stat) != 0) continue;
        std::string xml(stat.size, '\0');
        zip_file_t* file = zip_fopen(archive, part.c_str(), 0);
        zip_fread(file, xml.data(), stat.size);
        zip_fclose(file);
        const std::string from = "t=\"str\"><f>NA()</f>";
        const std::string to = "t=\"e\"><f>NA()</f>";
        bool changed = false;
        // Searching again from the same place ends, since the replacement no longer contains the
        // searched text.
        for (size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at)) {
            xml.replace(at, from.size(), to);
            changed = true;
        }
        if (!changed) continue;
        // libzip copies the buffer only when the archive is closed.
        char* copy = static_cast<char*>(std::malloc(xml.size()));
        std::copy(xml.begin(), xml.end(), copy);
        // The last argument hands the buffer to libzip, which releases it with free(); hence
        // malloc above.
        zip_source_t* source = zip_source_buffer(archive, copy, xml.size(), 1);
        zip_file_add(archive, part.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
}

}  // namespace

const std::string& FixtureDir() {
    // Made at the first call and removed at normal program exit, so returned paths must not
    // outlive the process.
    static FixtureDirHolder holder;
    return holder.Path;
}

std::string WriteXlsx(const std::string& fileName, const std::vector<FixtureSheet>& sheets, int activeSheet) {
    const std::string path = (std::filesystem::path(FixtureDir()) / fileName).string();
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook) throw std::runtime_error("cannot create " + path);
    bool hasErrors = false;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const FixtureSheet& sheet = sheets[s];
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.Name.c_str());
        if (static_cast<int>(s) == activeSheet) worksheet_activate(worksheet);
        for (size_t i = 0; i < sheet.Rows.size(); ++i) {
            for (size_t j = 0; j < sheet.Rows[i].size(); ++j) {
                const std::string& text = sheet.Rows[i][j];
                // FirstRow and FirstCol count from 1, libxlsxwriter from 0: with FirstRow 3, the
                // entry i = 2 gets row 4, which is sheet row 5.
                const lxw_row_t row = sheet.FirstRow - 1 + i;
                const lxw_col_t col = sheet.FirstCol - 1 + j;
                if (text.empty()) continue;
                if (text == kErrorCell) {
                    worksheet_write_formula_str(worksheet, row, col, "=NA()", nullptr, "#N/A");
                    hasErrors = true;
                } else {
                    worksheet_write_string(worksheet, row, col, text.c_str(), nullptr);
                }
            }
        }
    }
    // Closing is what writes the file, so the patch can only come after it.
    if (workbook_close(workbook) != LXW_NO_ERROR) throw std::runtime_error("cannot write " + path);
    if (hasErrors) MarkErrorResults(path, static_cast<int>(sheets.size()));
    return path;
}

}  // namespace quillmere::test
