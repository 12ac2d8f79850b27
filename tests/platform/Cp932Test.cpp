#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Cp932Table.h"
#include "platform/Cp932Decoding.h"
#include "platform/Cp932Encoder.h"

// Compiled into the test programs of every platform: each checks its own
// system's CP932 against the one shared table.
namespace quillmere::test {
namespace {

using platform::Cp932Encoder;

std::string Encoded(std::u16string_view text) {
    std::string bytes = "not set";
    std::string error;
    EXPECT_TRUE(platform::EncodeCp932(text, bytes, error)) << error;
    return bytes;
}

std::u16string Decoded(std::string_view bytes) {
    std::u16string text = u"not set";
    std::string error;
    EXPECT_TRUE(platform::DecodeCp932(bytes, text, error)) << error;
    return text;
}

std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        if (!hex.empty()) hex += ' ';
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::string Hex(std::u16string_view text) {
    std::string hex;
    for (char16_t c : text)
        hex += (hex.empty() ? "U+" : " U+") + Hex(std::string{char(c >> 8), char(c & 0xFF)});
    return hex;
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnvOffset) {
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

TEST(Cp932, EncodesTheSharedTable) {
    for (const Cp932Case& c : Cp932EncodingCases()) EXPECT_EQ(Hex(Encoded(c.Text)), Hex(c.Bytes)) << c.Name;
}

TEST(Cp932, DecodesTheSharedTable) {
    for (const Cp932Case& c : Cp932DecodingCases()) EXPECT_EQ(Hex(Decoded(c.Bytes)), Hex(c.Text)) << c.Name;
}

// Every code unit and every pair of bytes, against what the POSIX
// implementation gave, part by part.
TEST(Cp932, EncodesTheWholeCodeSpaceAsThePosixSystemDoes) {
    for (std::size_t part = 0; part < kCp932SweepParts; ++part) {
        std::u16string text;
        for (std::uint32_t c = part * 0x1000; c < (part + 1) * 0x1000; ++c) {
            text += static_cast<char16_t>(c);
            text += u'\n';
        }
        EXPECT_EQ(Fnv1a(Encoded(text)), kCp932EncodingSweep[part])
            << "code units " << Hex(std::u16string(1, char16_t(part * 0x1000))) << " to "
            << Hex(std::u16string(1, char16_t(part * 0x1000 + 0xFFF)));
    }
}

TEST(Cp932, DecodesEveryByteAndPairAsThePosixSystemDoes) {
    for (std::size_t part = 0; part < kCp932SweepParts; ++part) {
        std::string bytes;
        for (unsigned lead = part * 16; lead < (part + 1) * 16; ++lead) {
            bytes += {char(lead), '\n'};
            for (unsigned trail = 0; trail < 256; ++trail) bytes += {char(lead), char(trail), '\n'};
        }
        std::string units;  // little-endian, as the digest was taken
        for (char16_t c : Decoded(bytes)) units += {char(c & 0xFF), char(c >> 8)};
        EXPECT_EQ(Fnv1a(units), kCp932DecodingSweep[part])
            << "lead bytes " << Hex(std::string(1, char(part * 16))) << " to "
            << Hex(std::string(1, char(part * 16 + 15)));
    }
}

TEST(Cp932Encoder, WritesTheSameBytesPieceByPiece) {
    Cp932Encoder encoder;
    ASSERT_EQ(encoder.Error(), "");
    std::string pieces = "kept:";
    for (std::u16string_view piece : {u"é回", u"", u"é\U0001F600回", u"\u301C"})
        encoder.Append(piece, pieces);
    EXPECT_EQ(Hex(pieces), Hex("kept:" + Encoded(u"é回é\U0001F600回\u301C")));
}

// Every "?" the encoder writes is either a "?" of the text or counted as a
// character replaced, over the whole code space and across calls.
TEST(Cp932Encoder, CountsEachCharacterItReplaces) {
    struct Case {
        std::u16string_view Text;
        std::size_t Replaced;
    };
    const Case cases[] = {
        {u"plain ASCII?", 0}, {u"出席番号\u301C\uFF5E", 0},  // the wave dash has a CP932 look-alike's bytes
        {u"\U00020BB7田", 1},                                // a pair outside the BMP counts once
        {u"Zo\u00EB", 1},     {u"\U0001F600\U0001F600", 2}, {u"lone \xD800 and \xDC00", 2},
    };
    for (const Case& c : cases) {
        Cp932Encoder encoder;
        std::string bytes;
        encoder.Append(c.Text, bytes);
        EXPECT_EQ(encoder.Replaced(), c.Replaced) << Hex(c.Text);
    }

    Cp932Encoder encoder;
    std::string bytes;
    for (std::uint32_t c = 0; c < 0x10000; ++c) encoder.Append(std::u16string{char16_t(c), u'\n'}, bytes);
    const auto questionMarks = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '?'));
    EXPECT_EQ(encoder.Replaced(), questionMarks - 1);  // all but U+003F itself
    EXPECT_GT(encoder.Replaced(), 2048u);              // every surrogate at least
}

TEST(Cp932, DecodesLongTextsWhole) {
    std::string bytes;
    std::u16string expected;
    for (int i = 0; i < 10000; ++i) {
        bytes += "\x8F\x6F\x90\xC8\x94\xD4\x8D\x86\xFFx";
        expected += u"出席番号\uFFFDx";
    }
    EXPECT_EQ(Decoded(bytes), expected);
}

}  // namespace
}  // namespace quillmere::test
