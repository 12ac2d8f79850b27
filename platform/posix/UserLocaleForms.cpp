#include "platform/UserLocaleForms.h"

namespace quillmere::platform {

// A POSIX system keeps no region settings of its own: the locale's forms
// come from the environment's locale names, which the toolkit reads.
std::optional<LocaleForms> UserLocaleForms() { return std::nullopt; }

}  // namespace quillmere::platform
