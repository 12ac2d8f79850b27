/*
 * Cuts one field from the text per call of Next, leaving pos_ just past the separator or line end
 * that closed it. afterSeparator_ tells the next call what pos_ alone cannot: that the text ended
 * on a separator, so an empty field is still due.
 */
#include "CsvFieldReader.h"

#include "workbook/sheet/StringTable.h"

namespace quillmere::workbook {

template <typename String>
bool CsvFieldReader::Next(String& out, bool& endsLine) {
    const std::size_t size = text_.size();
    // "a," gives "a" and then an empty field; "a" and a line end give one field only.
    if (pos_ >= size && !afterSeparator_) return false;
    afterSeparator_ = false;

    if (pos_ < size && text_[pos_] == u'"') {
        ++pos_;
        for (;;) {
            const std::size_t quote = text_.find(u'"', pos_);
            if (quote == std::u16string_view::npos) {  // never closed
                out.append(text_.substr(pos_));
                pos_ = size;
                break;
            }
            out.append(text_.substr(pos_, quote - pos_));
            pos_ = quote + 1;
            if (pos_ < size && text_[pos_] == u'"') {  // "" is one quote
                out.push_back(u'"');
                ++pos_;
                continue;
            }
            break;
        }
    }

    // The field's unquoted text, or what follows a closing quote.
    std::size_t end = pos_;
    while (end < size && text_[end] != separator_ && text_[end] != u'\r' && text_[end] != u'\n') ++end;
    out.append(text_.substr(pos_, end - pos_));
    pos_ = end;

    if (pos_ == size) {
        endsLine = true;
        return true;
    }
    const char16_t stop = text_[pos_++];
    if (stop == separator_) {
        afterSeparator_ = true;
        endsLine = false;
        return true;
    }
    // CR LF is taken as one end, or the LF would begin an empty line of its own.
    if (stop == u'\r' && pos_ < size && text_[pos_] == u'\n') ++pos_;
    endsLine = true;
    return true;
}

template bool CsvFieldReader::Next(std::u16string&, bool&);
template bool CsvFieldReader::Next(TextUnits&, bool&);

}  // namespace quillmere::workbook
