/*
 * Picks a CSV file's encoding from its bytes alone, trying UTF-8 first and CP932 last.
 */
#include "CsvDecoding.h"

#include "platform/Cp932Decoding.h"
#include "unicode/Utf8.h"

namespace quillmere::workbook {

bool DecodeCsvBytes(std::string_view bytes, std::u16string& text, std::string& error) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kUtf8Bom)) {
        text = Utf16FromUtf8(bytes.substr(kUtf8Bom.size()));
        return true;
    }
    bool wellFormed = false;
    text = Utf16FromUtf8(bytes, wellFormed);
    // Plain ASCII ends here too, being well-formed UTF-8.
    if (wellFormed) return true;
    return platform::DecodeCp932(bytes, text, error);
}

}  // namespace quillmere::workbook
