/*
 * Builds a table's CSV text in UTF-16, encodes it and hands the bytes to the atomic writer.
 * Guarding comes before quoting, cell by cell, and encoding is done once over the finished text,
 * so the quoting rules don't depend on the encoding.
 */
#include "CsvExport.h"

#include <filesystem>
#include <stdexcept>

#include "AtomicFile.h"
#include "platform/Cp932Encoder.h"
#include "platform/PathText.h"
#include "workbook/text/Utf8.h"

namespace quillmere {

namespace {

// A space or a control character from U+0001 up asks for quotes too, so a line break inside a cell
// stays in its field. Empty text needs none.
bool NeedsQuotes(std::u16string_view text) {
    for (char16_t c : text)
        if (c == u'"' || c == u',' || (c >= 0x0001 && c <= 0x0020)) return true;
    return false;
}

void AppendField(Text& out, std::u16string_view text) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    // Each piece is copied up to and including a quote, then a second quote is added: a"b becomes
    // "a""b".
    out += u'"';
    size_t from = 0;
    for (size_t quote = text.find(u'"'); quote != std::u16string_view::npos;
         quote = text.find(u'"', quote + 1)) {
        out.append(text.substr(from, quote + 1 - from));
        out += u'"';  // a quote inside is written twice
        from = quote + 1;
    }
    out.append(text.substr(from));
    out += u'"';
}

// The apostrophe is part of the text, so it stands inside any quotes.
void AppendCell(Text& out, std::u16string_view cell, FormulaGuard guard) {
    if (guard == FormulaGuard::Apostrophe && NeedsFormulaGuard(cell))
        AppendField(out, u'\'' + Text(cell));
    else
        AppendField(out, cell);
}

// A lone surrogate becomes U+FFFD, as the system's own UTF-8 conversion makes it.
std::string EncodeUtf8WithMark(const Text& text) {
    std::string out = "\xEF\xBB\xBF";
    workbook::AppendUtf8(text, out);
    return out;
}

}  // namespace

Text BuildCsvText(const TallyTable& table, FormulaGuard guard) {
    const int cols = table.ColCount();
    size_t length = 0;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < cols; ++col) length += table.Cells(col, row).size() + 1;
    Text out;
    // Only an estimate to spare regrowth: one unit per cell for its comma, two per row for CR LF,
    // and an eighth more for quotes and apostrophes. A longer text still fits, as the string
    // grows.
    out.reserve(length + length / 8 + 2 * static_cast<size_t>(table.RowCount()));
    for (int row = 0; row < table.RowCount(); ++row) {
        if (cols == 1 && table.Cells(0, row).empty()) {
            out += u"\"\"";  // a lone empty field would make an empty line
        } else {
            for (int col = 0; col < cols; ++col) {
                if (col > 0) out += u',';
                AppendCell(out, table.Cells(col, row), guard);
            }
        }
        out += u"\r\n";
    }
    return out;
}

std::string EncodeCsv(const Text& text, CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::Utf8:
            return EncodeUtf8WithMark(text);
        case CsvEncoding::Cp932:
        case CsvEncoding::SystemCodePage:
            break;
    }
    std::string bytes;
    std::string error;
    if (!platform::EncodeCp932(text, bytes, error)) throw std::runtime_error(error);
    return bytes;
}

void SaveCsvFile(const TallyTable& table, const std::filesystem::path& path, CsvEncoding encoding,
                 FormulaGuard guard) {
    // Encoded in full before the writer is called, so a failed conversion throws while the file
    // there is still untouched.
    const std::string bytes = EncodeCsv(BuildCsvText(table, guard), encoding);
    std::error_code ignored;
    // This overload reports a failure through the error code instead of throwing a
    // filesystem_error.
    const std::filesystem::path fullPath = std::filesystem::absolute(path, ignored);
    std::string reason;
    if (!WriteFileAtomically(fullPath, bytes, reason))
        throw std::runtime_error("ファイル " + platform::PathText(fullPath) + " を作成できません。" + reason);
}

}  // namespace quillmere
