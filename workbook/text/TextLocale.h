#pragma once

#include "platform/LocaleForms.h"

namespace quillmere::workbook {

// The user's forms that cell values are written in. The program fills them
// from the system locale; the defaults are the Japanese ones.
using TextLocale = platform::LocaleForms;

}  // namespace quillmere::workbook
