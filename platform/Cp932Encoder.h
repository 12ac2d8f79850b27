#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere::platform {

class SystemCp932;

// Encodes UTF-16 text in CP932 (Shift_JIS with Microsoft's extensions)
// through the system's converter, the same bytes on every platform. Each
// character CP932 lacks becomes one "?", and so does a lone surrogate; a
// character outside the Basic Multilingual Plane, a surrogate pair, counts as
// one character. The encoder learns each character's bytes from the system
// the first time it comes up and keeps them for later calls: a text repeats
// few distinct characters many times.
class Cp932Encoder {
public:
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    // Empty when the system has a CP932 converter, else why not; Append then
    // writes nothing.
    const std::string& Error() const;

    // Appends the bytes of text to out. Split a text between characters: a
    // surrogate pair cut in two by the split is two lone surrogates, two "?".
    void Append(std::u16string_view text, std::string& out);

    // How many characters Append has written as "?" for want of a mapping,
    // over every call so far; a "?" of the text itself is not counted.
    std::size_t Replaced() const { return replaced_; }

private:
    struct Entry;
    // Asks the system for the bytes of c, the first time it comes up.
    void Learn(char16_t c, Entry& entry);

    std::unique_ptr<SystemCp932> system_;
    std::unique_ptr<Entry[]> entries_;  // one per code unit, filled as characters come up
    std::size_t replaced_ = 0;
};

// The whole text in CP932 at out (replaced), as Cp932Encoder writes it.
// False, out empty and error set when the system has no CP932 converter.
bool EncodeCp932(std::u16string_view text, std::string& out, std::string& error);

}  // namespace quillmere::platform
