#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmere::platform {

// A path as the program shows it in messages and keeps it in UTF-8 texts:
// on POSIX systems the file system's own bytes, unchanged (a name that is
// not UTF-8 is shown as it is today, each reader decoding it its own way);
// on Windows the UTF-16 name in UTF-8, never through the 8-bit code page,
// which lacks most of the world's letters.
std::string PathText(const std::filesystem::path& path);

// The path that PathText shows as text: the bytes themselves on POSIX
// systems, the UTF-16 form of UTF-8 text on Windows.
std::filesystem::path PathFromText(std::string_view text);

}  // namespace quillmere::platform
