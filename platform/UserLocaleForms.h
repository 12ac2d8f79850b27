#pragma once

#include <optional>

#include "platform/LocaleForms.h"

namespace quillmere::platform {

// The forms the user has chosen in the system's own settings, where the
// system keeps them apart from its language: on Windows the region settings
// of the user's default locale, the user's own changes included
// (GetLocaleInfoEx); a form the system gives no answer for keeps its
// default. Nothing on other systems, where the window takes them from its
// toolkit's locale instead.
std::optional<LocaleForms> UserLocaleForms();

}  // namespace quillmere::platform
