#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::workbook {

// Splits CSV text into fields (RFC 4180 section 2), as leniently as
// spreadsheets read it:
// - a field that begins with a quote runs to the next lone quote; "" inside
//   stands for one quote, and separators and line breaks are its text; text
//   after the closing quote, up to the separator, is added as it stands; a
//   quote that is never closed takes the rest of the text;
// - a quote anywhere else is text;
// - a line ends at CR LF, LF or CR, and the text's end ends the last line;
//   after the last line end, nothing more is a line (no empty last line).
// Texts are kept exactly: nothing is trimmed, converted or dropped.
class CsvFieldReader {
public:
    // separator: a comma or a tab, never a quote, CR or LF. text is only
    // viewed: it must outlive the reader.
    CsvFieldReader(std::u16string_view text, char16_t separator) : text_(text), separator_(separator) {}

    // Appends the next field's text to out and answers true; endsLine tells
    // whether the field is the last of its line. False, out untouched, once
    // the text is used up.
    // For std::u16string and TextUnits.
    template <typename String>
    bool Next(String& out, bool& endsLine);

private:
    std::u16string_view text_;
    char16_t separator_;
    std::size_t pos_ = 0;
    bool afterSeparator_ = false;  // a separator was read: one more field follows, if empty
};

}  // namespace quillmere::workbook
