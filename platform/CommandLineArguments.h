#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {

// The program's arguments after its own name, as texts that file names
// keep their meaning in (turn one into a path with PathFromText): on POSIX
// systems argv's bytes as they are; on Windows the UTF-16 command line
// (argv there is in the 8-bit code page, which loses letters) in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace quillmere::platform
