#include "CsvExport.h"

#include <filesystem>
#include <stdexcept>

#include "AtomicFile.h"
#include "CodePage.h"

namespace quillmere {

namespace {

bool NeedsQuotes(const Text& text) {
    for (char16_t c : text)
        if (c == u'"' || c == u',' || (c >= 0x0001 && c <= 0x0020)) return true;
    return false;
}

void AppendField(Text& out, const Text& text) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += u'"';
    for (char16_t c : text) {
        if (c == u'"') out += u'"';
        out += c;
    }
    out += u'"';
}

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += '?';  // a lone surrogate stands for no character
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string EncodeUtf8WithMark(const Text& text) { return "\xEF\xBB\xBF" + ToUtf8(text); }

}  // namespace

Text BuildCsvText(const TallyTable& table) {
    Text out;
    const int cols = table.ColCount();
    for (int row = 0; row < table.RowCount(); ++row) {
        if (cols == 1 && table.Cells(0, row).empty()) {
            out += u"\"\"";  // a lone empty field would make an empty line
        } else {
            for (int col = 0; col < cols; ++col) {
                if (col > 0) out += u',';
                AppendField(out, table.Cells(col, row));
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
            return EncodeInCodePage(text, "CP932");
        case CsvEncoding::SystemCodePage:
            break;
    }
    const std::string codePage = SystemCodePageName();
    return codePage == "UTF-8" ? EncodeUtf8WithMark(text) : EncodeInCodePage(text, codePage.c_str());
}

void SaveCsvFile(const TallyTable& table, const std::string& path, CsvEncoding encoding) {
    const std::string bytes = EncodeCsv(BuildCsvText(table), encoding);
    std::error_code ignored;
    const std::string fullPath = std::filesystem::absolute(path, ignored).string();
    std::string reason;
    if (!WriteFileAtomically(fullPath, bytes, reason))
        throw std::runtime_error("ファイル " + fullPath + " を作成できません。" + reason);
}

}  // namespace quillmere
