#pragma once

namespace quillmere::platform {

// True when the program's standard output is a terminal (a console window on
// Windows), false when it goes to a file or a pipe. A terminal shows text
// in its own encoding, which is UTF-8 on the systems the program runs on.
bool StandardOutputIsTerminal();

// The same question for an open file descriptor (the C runtime's on
// Windows); false for one that is not open.
bool IsTerminal(int fileDescriptor);

}  // namespace quillmere::platform
