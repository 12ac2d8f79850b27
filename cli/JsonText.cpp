/*
 * Appends text to a caller's buffer as quoted JSON strings. The UTF-16 form does the escaping in
 * one pass over the text; the UTF-8 form converts first and then goes through it.
 */
#include "JsonText.h"

#include "unicode/Utf8.h"

namespace quillmere {

void AppendJsonString(std::u16string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    // Start of the run not yet written. For a"b the quote at index 1 flushes "a" and moves this to
    // 2; the flush after the loop writes "b".
    std::size_t plainFrom = 0;
    // Runs of characters that need no escape go through the UTF-8 encoder whole.
    const auto flush = [&](std::size_t to) {
        if (to > plainFrom) AppendUtf8(text.substr(plainFrom, to - plainFrom), out);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0x20 && c != u'"' && c != u'\\') continue;
        flush(i);
        plainFrom = i + 1;
        switch (c) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
                break;
        }
    }
    flush(text.size());
    out.push_back('"');
}

void AppendJsonString(std::string_view utf8, std::string& out) { AppendJsonString(Utf16FromUtf8(utf8), out); }

}  // namespace quillmere
