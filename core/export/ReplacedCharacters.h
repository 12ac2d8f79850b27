#pragma once

#include <cstddef>

#include "core/messages/Language.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// What a Shift-JIS CSV lost: "N 文字をシフトJISで表せないため「?」に置き換えました。"
// for the count of characters written as "?" (more than 0), or its English
// form. Each front end
// adds how to keep them in its own terms.
Text ReplacedCharactersNote(std::size_t count, Language language);

}  // namespace quillmere
