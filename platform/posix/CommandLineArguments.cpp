/*
 * Copies the arguments after the program's name, their bytes unchanged.
 */
#include "platform/CommandLineArguments.h"

namespace quillmere::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    // With argc 0, argv + 1 would lie past the range's end.
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace quillmere::platform
