#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/table/TallyTable.h"

namespace quillmere {

// Converts the text of an answer-count cell to an integer: optional leading
// spaces, an optional sign, then decimal digits, or hexadecimal digits after
// "$", "x" or "0x" (letters in either case); nothing may follow and the value
// must fit in a signed 32-bit integer. False for any other text.
bool ParseAnswerCount(std::u16string_view text, std::int32_t& value);

// The count after one more matching response: "1" for an empty cell, else
// the cell's value plus one as decimal text. None when the text does not
// convert.
std::optional<Text> NextAnswerCount(std::u16string_view text);

}  // namespace quillmere
