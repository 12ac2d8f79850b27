/*
 * Looks up an attribute in expat's null-terminated list of names and values by what follows the
 * last colon; the first match wins.
 */
#include "XmlHandler.h"

#include <cstring>

namespace quillmere::workbook {

std::string_view XmlAttributes::GetFromPairs(std::string_view localName, bool* found) const {
    for (const char** p = pairs_; *p; p += 2) {
        const char* colon = std::strrchr(p[0], ':');
        if ((colon ? std::string_view(colon + 1) : std::string_view(p[0])) == localName) {
            if (found) *found = true;
            return p[1];
        }
    }
    if (found) *found = false;
    return {};
}

}  // namespace quillmere::workbook
