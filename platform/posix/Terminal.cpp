/*
 * Tells whether a descriptor is a terminal; a closed one counts as none.
 */
#include "platform/Terminal.h"

#include <unistd.h>

namespace quillmere::platform {

bool IsTerminal(int fileDescriptor) { return ::isatty(fileDescriptor) == 1; }

bool StandardOutputIsTerminal() { return IsTerminal(STDOUT_FILENO); }

}  // namespace quillmere::platform
