#include "XlsxExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/export/OutputSizeLimit.h"
#include "core/export/XlsxColumnWidths.h"
#include "core/export/XlsxLimits.h"
#include "platform/AtomicFileWriter.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

namespace fs = std::filesystem;

// The built-in number format "@", Text (ECMA-376 Part 1, 18.8.30): a value
// typed into the cell later stays a text too.
constexpr uint8_t kTextNumberFormat = 49;

// Past this many bytes of sheet XML the archive needs ZIP64; below it the
// workbook stays a plain zip, which every program reads.
constexpr unsigned long long kZip64Threshold = 3'000'000'000ULL;
// A cell's XML beside its text: its reference, style and inline string tags.
constexpr unsigned long long kCellMarkup = 60;

[[noreturn]] void FailToCreate(const fs::path& path, const std::string& reason) {
    throw std::runtime_error("ファイル " + platform::PathText(path) + " を作成できません。" + reason);
}

// A folder of its own beside the target, for the workbook and libxlsxwriter's
// temporary files, removed with everything in it when this goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& target) {
        std::random_device random;
        const fs::path folder = target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto suffix = (static_cast<unsigned long long>(random()) << 32) ^ random();
            const fs::path candidate = folder / (".quillmere-xlsx-" + std::to_string(suffix));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
            if (error) FailToCreate(target, error.message());
        }
        FailToCreate(target, "作業用のフォルダーを作れません。");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Closes a workbook that was not closed on the way, as an exception leaves.
struct WorkbookCloser {
    lxw_workbook* Workbook;
    ~WorkbookCloser() {
        if (Workbook) workbook_close(Workbook);
    }
};

void Check(lxw_error error, const fs::path& target) {
    if (error != LXW_NO_ERROR) FailToCreate(target, lxw_strerror(error));
}

// A text as an ST_Xstring holds it (ECMA-376 Part 1, 22.9.2.19), in UTF-8.
// "_xHHHH_" stands for the character U+HHHH there, which is how the
// characters XML cannot carry are written: the control characters but tab
// and line feed (a carriage return would be read back as a line feed),
// U+FFFE and U+FFFF; an underscore that would begin such an escape is
// itself escaped, as "_x005F_". libxlsxwriter is handed no control
// character, so it has none to escape.
bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool NeedsEscape(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (c < 0x20) return c != u'\t' && c != u'\n';
    if (c == 0xFFFE || c == 0xFFFF) return true;
    return c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_' &&
           std::all_of(text.begin() + i + 2, text.begin() + i + 6, IsHexDigit);
}

void AppendXstring(std::u16string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!NeedsEscape(text, i)) continue;
        AppendUtf8(text.substr(from, i - from), out);
        const char16_t c = text[i];
        out += "_x";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        out += '_';
        from = i + 1;
    }
    AppendUtf8(text.substr(from), out);
}

bool HasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The cells the table holds within its counts, and about how much XML they make.
unsigned long long SheetXmlSize(const TallyTable& table) {
    const auto cols = static_cast<std::uint32_t>(table.ColCount());
    const int rows = std::min(table.RowCount(), table.StoredRowCount());
    unsigned long long size = 0;
    for (int row = 0; row < rows; ++row) {
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= cols) break;
            size += kCellMarkup + 3 * table.TextOf(cell.Id).size();
        }
    }
    return size;
}

// Writes the workbook to file (named as libxlsxwriter opens it), with its
// temporary files in scratch. Throws as SaveXlsxFile does, naming target.
void WriteWorkbook(const TallyTable& table, std::u16string_view sheetName, const fs::path& file,
                   const fs::path& scratch, const fs::path& target) {
    std::string scratchText = platform::PathText(scratch);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to a temporary file as they are written
    options.tmpdir = scratchText.data();
    options.use_zip64 = SheetXmlSize(table) > kZip64Threshold ? LXW_TRUE : LXW_FALSE;
    WorkbookCloser closer{workbook_new_opt(platform::PathText(file).c_str(), &options)};
    if (!closer.Workbook) FailToCreate(target, "ブックを作れません。");

    lxw_worksheet* sheet = workbook_add_worksheet(closer.Workbook, Utf8FromUtf16(sheetName).c_str());
    if (!sheet) FailToCreate(target, "シートを作れません。");
    lxw_format* text = workbook_add_format(closer.Workbook);
    format_set_num_format_index(text, kTextNumberFormat);
    lxw_format* wrapped = workbook_add_format(closer.Workbook);
    format_set_num_format_index(wrapped, kTextNumberFormat);
    format_set_text_wrap(wrapped);
    lxw_format* heading = workbook_add_format(closer.Workbook);
    format_set_num_format_index(heading, kTextNumberFormat);
    format_set_bold(heading);
    lxw_format* wrappedHeading = workbook_add_format(closer.Workbook);
    format_set_num_format_index(wrappedHeading, kTextNumberFormat);
    format_set_bold(wrappedHeading);
    format_set_text_wrap(wrappedHeading);

    const int cols = table.ColCount();
    const std::vector<double> widths = XlsxColumnWidths(table);
    // The columns' own format makes a cell typed in later a text as well.
    for (int col = 0; col < cols; ++col)
        Check(worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                   widths[col], text),
              target);
    worksheet_freeze_panes(sheet, 1, 0);
    Check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.RowCount() - 1),
                               static_cast<lxw_col_t>(cols - 1)),
          target);

    // In constant-memory mode rows must come in order, and cells within a
    // row in column order, as HeldCells gives them.
    std::string utf8;
    const int rows = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 0; row < rows; ++row) {
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= static_cast<std::uint32_t>(cols)) break;  // hidden cells follow
            const std::u16string_view value = table.TextOf(cell.Id);
            utf8.clear();
            AppendXstring(value, utf8);
            lxw_format* format =
                HasLineBreak(value) ? (row == 0 ? wrappedHeading : wrapped) : (row == 0 ? heading : text);
            Check(worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(cell.Col),
                                         utf8.c_str(), format),
                  target);
        }
    }
    lxw_workbook* workbook = closer.Workbook;
    closer.Workbook = nullptr;
    Check(workbook_close(workbook), target);
}

// Hands the bytes of file to writer, a block at a time.
bool CopyInto(const fs::path& file, platform::AtomicFileWriter& writer) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string block(1 << 20, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && !writer.Write(std::string_view(block.data(), got))) return false;
    }
    return in.eof();
}

}  // namespace

void SaveXlsxFile(const TallyTable& table, std::u16string_view sheetName, const fs::path& path) {
    if (const std::optional<Text> refusal = OversizedOutputMessage(table.RowCount(), table.ColCount()))
        throw std::runtime_error(Utf8FromUtf16(*refusal));
    if (const std::optional<Text> refusal = XlsxLimitMessage(table))
        throw std::runtime_error(Utf8FromUtf16(*refusal));
    std::error_code ignored;
    const fs::path fullPath = fs::absolute(path, ignored);
    // First, so that a target refused is refused before the work is done.
    // Without a Commit the writer removes its temporary file.
    platform::AtomicFileWriter writer(fullPath, platform::AtomicFileWriter::Accepts::FilesOnly);
    if (!writer.Reason().empty()) FailToCreate(fullPath, writer.Reason());
    const ScratchFolder scratch(fullPath);
    const fs::path workbookFile = scratch.Path() / "table.xlsx";
    WriteWorkbook(table, sheetName, workbookFile, scratch.Path(), fullPath);
    if (!CopyInto(workbookFile, writer) && writer.Reason().empty())
        FailToCreate(fullPath, "書き出したブックを読めません。");
    if (!writer.Commit()) FailToCreate(fullPath, writer.Reason());
}

}  // namespace quillmere
