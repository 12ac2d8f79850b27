#pragma once

#include <windows.h>

#include <string>

namespace quillmere::platform {

// The system's text for an error code of GetLastError, in UTF-8, without the
// line break Windows ends it with.
std::string SystemMessage(DWORD error);

}  // namespace quillmere::platform
