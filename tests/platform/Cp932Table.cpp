/*
 * Holds the reference data that the CP932 tests compare their results with. The case rows pin down
 * chosen characters, and a row's name is printed when it fails; the digests cover every code unit
 * and byte pair, but tell only which of the sixteen parts differs. Encoding and decoding have
 * separate tables because the mapping is not one to one: ￢ is written as 81 CA, yet EE F9 is read
 * as ￢ too. All of it is constant and only read.
 */
#include "Cp932Table.h"

namespace quillmere::test {

namespace {

using namespace std::string_view_literals;  // "\0" inside a text counts

// Each character without CP932 bytes must give one "?", and a surrogate pair counts as one
// character. The user-defined rows test both ends of that area: U+E757 is 1879 = 9 * 188 + 187
// places after U+E000, so it takes the tenth lead byte, F9, and the last of 188 trail bytes, FC. A
// byte literal is split where a hex digit follows an escape, or "\x60" and "12" would be read as
// one number.
constexpr Cp932Case kEncoding[] = {
    {"ASCII as it is, backslash, tilde and NUL too", u"ID,name\\~\r\n\0!"sv, "ID,name\\~\r\n\0!"sv},
    {"kanji", u"出席番号", "\x8F\x6F\x90\xC8\x94\xD4\x8D\x86"},
    {"kana and the ideographic space", u"かナ\u3000", "\x82\xA9\x83\x69\x81\x40"},
    {"half-width katakana, one byte each", u"ｱｲｳ", "\xB1\xB2\xB3"},
    {"NEC special characters (row 13)", u"①Ⅰ№㈱", "\x87\x40\x87\x54\x87\x82\x87\x8A"},
    {"IBM extensions, not their NEC-selected copies", u"ⅰ髙﨑纊", "\xFA\x40\xFB\xFC\xFA\xB1\xFA\x5C"},
    {"characters of JIS X 0208 before their NEC and IBM copies", u"≒∵￢", "\x81\xE0\x81\xE6\x81\xCA"},
    {"the user-defined area", u"\uE000\uE757", "\xF0\x40\xF9\xFC"},
    {"Microsoft's forms", u"～－￠￡￢∥―", "\x81\x60\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x61\x81\x5C"},
    // Where glibc and Windows differ, glibc's bytes are kept: JIS forms of
    // the look-alikes above, which Windows has only as best fit...
    {"WAVE DASH", u"10〜12時",
     "10\x81\x60"
     "12\x8E\x9E"},
    {"JIS forms", u"−¥¢£¬‖—‾", "\x81\x7C\x5C\x81\x91\x81\x92\x81\xCA\x81\x61\x81\x5C\x7E"},
    // ...and no characters for the bytes Shift_JIS leaves unused.
    {"Windows' characters for unused bytes", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", "?????"},
    {"letters CP932 lacks", u"café 한", "caf? ?"},
    {"no best fit", u"ÀÉßø", "????"},
    {"a character outside the BMP is one ?", u"a\U0001F600b\U00020BB7", "a?b?"},
    {"lone surrogates", u"\xD800x\xDC00y\xDBFF", "?x?y?"},
};

// An unreadable pair loses only its lead byte; the second byte is read afresh. So 85 40 gives
// U+FFFD and "@", and 85 81 40 gives U+FFFD and then U+3000 from 81 40.
constexpr Cp932Case kDecoding[] = {
    {"kanji", u"出席番号", "\x8F\x6F\x90\xC8\x94\xD4\x8D\x86"},
    {"ASCII as it is", u"ID,name\\~\r\n\0!"sv, "ID,name\\~\r\n\0!"sv},
    {"half-width katakana", u"ｱｲｳ", "\xB1\xB2\xB3"},
    {"Microsoft's forms", u"＼～－∥―￠", "\x81\x5F\x81\x60\x81\x7C\x81\x61\x81\x5C\x81\x91"},
    {"NEC, IBM and the user-defined area", u"①髙\uE000\uE757", "\x87\x40\xFB\xFC\xF0\x40\xF9\xFC"},
    {"NEC-selected IBM extensions", u"纊￢≒", "\xED\x40\xEE\xF9\x87\x90"},
    {"bytes Shift_JIS leaves unused", u"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD",
     "a\x80"
     "b\xA0"
     "c\xFD\xFE\xFF"},
    {"a lead byte without its trail byte", u"\uFFFD d\uFFFD",
     "\x81\x20"
     "d\x81"},
    {"a pair CP932 leaves empty", u"\uFFFD@\uFFFD\uFFFD", "\x85\x40\xEF\xFC"},
    {"an empty pair, then a character from its second byte", u"\uFFFD\u3000", "\x85\x81\x40"},
};

}  // namespace

// The spans point into arrays that live as long as the program, so callers may keep them, and a
// new row needs no change in the header.
std::span<const Cp932Case> Cp932EncodingCases() { return kEncoding; }
std::span<const Cp932Case> Cp932DecodingCases() { return kDecoding; }

// Taken from glibc 2.36's CP932 (Debian 12).
const std::array<std::uint64_t, kCp932SweepParts> kCp932EncodingSweep = {
    0x2CAD7DDE03DE0694ull, 0xC5E8B63ED9C08325ull, 0xB70C29BBD401819Eull, 0x0CD03DB7F56E948Eull,
    0x64794DBE893CF8C0ull, 0x875B6A647C6B0CC9ull, 0x6CAF4F5F39ABF336ull, 0xBC06DB70FA409199ull,
    0x03C678521DBA1F1Aull, 0xB30FBD2C5477FFDFull, 0xC5E8B63ED9C08325ull, 0xC5E8B63ED9C08325ull,
    0xC5E8B63ED9C08325ull, 0xC5E8B63ED9C08325ull, 0xBC539E98AD950BDDull, 0xA7C54B2ABDB62C61ull,
};
// Entries stand in order of lead byte: 0x85 falls in entry 0x85 / 16 = 8. Each digest is taken
// over the decoded UTF-16 units, low byte first, so another byte order would change every value.
const std::array<std::uint64_t, kCp932SweepParts> kCp932DecodingSweep = {
    0xB11C020002A49D25ull, 0x0150B514A5CAF3A5ull, 0x84F3E78787CD8725ull, 0xA86E2E63570C97A5ull,
    0x4620EE6E65DC5B25ull, 0xF2C301BAD9838FA5ull, 0xEDCBF0FA0CE69B25ull, 0x2BE699EBEF0EF4A5ull,
    0xB9A9F62A61760938ull, 0xD6E39B62BDB8594Bull, 0x52C9FE15B5DAA458ull, 0xA8FE1E1CCE0B7825ull,
    0x52DB8817C14B8D65ull, 0x05F48F3E26022525ull, 0x297E05F29376A265ull, 0x6AA9B2F14CB406B1ull,
};

}  // namespace quillmere::test
