/*
 * Words the note on characters Shift-JIS could not hold; the English form ends with a space, the
 * Japanese without one.
 */
#include "ReplacedCharacters.h"

#include "core/messages/GroupedDigits.h"

namespace quillmere {

Text ReplacedCharactersNote(std::size_t count, Language language) {
    const Text digits = GroupedDigits(static_cast<long long>(count));
    if (language == Language::English)
        return digits + u" characters have no Shift-JIS form and were written as \"?\". ";
    return digits + u" 文字をシフトJISで表せないため「?」に置き換えました。";
}

}  // namespace quillmere
