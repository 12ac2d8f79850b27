#include "platform/Terminal.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

namespace quillmere::platform {

// _isatty is true for any character device, NUL too: only a console counts.
bool IsTerminal(int fileDescriptor) {
    if (_isatty(fileDescriptor) == 0) return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fileDescriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool StandardOutputIsTerminal() { return IsTerminal(_fileno(stdout)); }

}  // namespace quillmere::platform
