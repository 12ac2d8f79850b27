/*
 * Takes the arguments from the wide command line, since the narrow ones may have lost characters
 * outside the ANSI code page.
 */
#include "platform/CommandLineArguments.h"

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "platform/PathText.h"

namespace quillmere::platform {

std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {};
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < count; ++i) arguments.push_back(PathText(std::filesystem::path(wide[i])));
    LocalFree(wide);
    return arguments;
}

}  // namespace quillmere::platform
