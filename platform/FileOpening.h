#pragma once

#include <cstdio>
#include <filesystem>

namespace quillmere::platform {

// The form of path to give the C++ library's file streams and the C
// library, so that every name the file system holds opens: on POSIX systems
// path itself; on Windows its UTF-16 name, made absolute with the "\\?\"
// prefix when it is longer than the API's old limit of 260 characters. Only
// for opening files: std::filesystem's own functions do not all take the
// prefix (MinGW's lists the current folder for it).
std::filesystem::path SystemPath(const std::filesystem::path& path);

// Opens path to read its bytes (binary mode), by SystemPath. nullptr with
// errno set when it cannot; the caller closes the file with std::fclose.
std::FILE* OpenFileForReading(const std::filesystem::path& path);

}  // namespace quillmere::platform
