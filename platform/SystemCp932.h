#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::platform {

// The system's own CP932 converter asked about one character at a time:
// iconv on POSIX systems, code page 932 of the Windows API on Windows (one
// implementation per platform, chosen by CMake). Both answer the same
// characters and bytes; where the systems' tables differ, the Windows side
// follows glibc's (see windows/SystemCp932.cpp). Cp932Encoder and
// DecodeCp932 build on it and keep what it answers.
class SystemCp932 {
public:
    static constexpr std::size_t kMaxBytes = 2;  // CP932 writes a character in one byte or two

    // Opens the converter. When the system has none, Error() says why and
    // every question is answered with "no such character".
    SystemCp932();
    ~SystemCp932();
    SystemCp932(const SystemCp932&) = delete;
    SystemCp932& operator=(const SystemCp932&) = delete;

    // Empty when the converter opened.
    const std::string& Error() const { return error_; }

    // Writes the CP932 bytes of c, a character of the Basic Multilingual
    // Plane that is no surrogate, at out (room for kMaxBytes) and answers how
    // many; 0 when CP932 has no such character. A look-alike substitute
    // ("best fit") is no mapping.
    std::size_t Encode(char16_t c, char* out);

    // The character that the one or two bytes of sequence stand for, or
    // nothing when they are not exactly one whole CP932 character.
    std::optional<char16_t> Decode(std::string_view sequence);

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::string error_;
};

}  // namespace quillmere::platform
