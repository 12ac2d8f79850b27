/*
 * Words the note on how many characters were replaced by a question mark.
 */
#include "ReplacedCharacters.h"

#include "GroupedDigits.h"

namespace quillmere {

Text ReplacedCharactersNote(std::size_t count) {
    return GroupedDigits(static_cast<long long>(count)) +
           u" 文字をシフトJISで表せないため「?」に置き換えました。";
}

}  // namespace quillmere
