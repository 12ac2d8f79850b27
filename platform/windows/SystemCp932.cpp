#include "platform/SystemCp932.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace quillmere::platform {

namespace {

constexpr UINT kCodePage = 932;

// Windows' code page 932 and glibc's CP932 differ in a few places; the bytes
// of a CSV file must not depend on the system that wrote it, and glibc's
// choices are the ones kept:
//
// - glibc also writes nine characters in the Unicode forms that JIS-based
//   systems (macOS, Linux, EUC-JP and ISO-2022-JP text) give them with the
//   bytes of their CP932 look-alikes: WAVE DASH 〜 as FULLWIDTH TILDE ～,
//   MINUS SIGN as FULLWIDTH HYPHEN-MINUS, YEN SIGN as 0x5C and so on. Windows
//   has them only as best-fit substitutes, which are off here: it would
//   write "?", and "10〜12時" would lose its dash.
struct Mapping {
    char16_t Character;
    unsigned char Bytes[2];
    unsigned char Length;
};
constexpr std::array<Mapping, 9> kJisForms = {{
    {u'\u00A2', {0x81, 0x91}, 2},  // CENT SIGN: FULLWIDTH CENT SIGN
    {u'\u00A3', {0x81, 0x92}, 2},  // POUND SIGN: FULLWIDTH POUND SIGN
    {u'\u00A5', {0x5C, 0x00}, 1},  // YEN SIGN: the byte Japanese fonts draw as ¥
    {u'\u00AC', {0x81, 0xCA}, 2},  // NOT SIGN: FULLWIDTH NOT SIGN
    {u'\u2014', {0x81, 0x5C}, 2},  // EM DASH: HORIZONTAL BAR
    {u'\u2016', {0x81, 0x61}, 2},  // DOUBLE VERTICAL LINE: PARALLEL TO
    {u'\u203E', {0x7E, 0x00}, 1},  // OVERLINE: the byte Japanese fonts draw as ‾
    {u'\u2212', {0x81, 0x7C}, 2},  // MINUS SIGN: FULLWIDTH HYPHEN-MINUS
    {u'\u301C', {0x81, 0x60}, 2},  // WAVE DASH: FULLWIDTH TILDE
}};

// - Windows gives five bytes that Shift_JIS leaves unused characters of
//   their own: 0x80 as U+0080 and 0xA0, 0xFD, 0xFE, 0xFF as the private-use
//   characters U+F8F0 to U+F8F3. glibc knows neither the bytes nor the
//   characters: they are "?" when written and U+FFFD when read.
bool IsUnusedByte(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }
bool IsUnusedByteCharacter(char16_t c) { return c == u'\u0080' || (c >= u'\uF8F0' && c <= u'\uF8F3'); }

}  // namespace

// The Windows API needs no handle: code page 932 is part of every Windows.
struct SystemCp932::Handles {};

SystemCp932::SystemCp932() {
    CPINFO info;
    if (!GetCPInfo(kCodePage, &info)) error_ = "the system has no code page 932 (Shift_JIS)";
}

SystemCp932::~SystemCp932() = default;

std::size_t SystemCp932::Encode(char16_t c, char* out) {
    if (!error_.empty() || IsUnusedByteCharacter(c)) return 0;
    const auto jis =
        std::find_if(kJisForms.begin(), kJisForms.end(), [c](const Mapping& m) { return m.Character == c; });
    if (jis != kJisForms.end()) {
        std::copy(jis->Bytes, jis->Bytes + jis->Length, out);
        return jis->Length;
    }
    const wchar_t unit = c;
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &unit, 1, out,
                                            static_cast<int>(kMaxBytes), "?", &usedDefault);
    return written > 0 && !usedDefault ? static_cast<std::size_t>(written) : 0;
}

std::optional<char16_t> SystemCp932::Decode(std::string_view sequence) {
    if (!error_.empty() || sequence.empty() || sequence.size() > kMaxBytes) return std::nullopt;
    if (sequence.size() == 1 && IsUnusedByte(static_cast<unsigned char>(sequence[0]))) return std::nullopt;
    wchar_t units[2];
    const int written = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, sequence.data(),
                                            static_cast<int>(sequence.size()), units, 2);
    if (written != 1) return std::nullopt;
    return static_cast<char16_t>(units[0]);
}

}  // namespace quillmere::platform
