#include "Cp932Decoding.h"

#include <array>
#include <initializer_list>
#include <memory>

#include "SystemCp932.h"

namespace quillmere::platform {

namespace {

// U+FFFF, a noncharacter, is what no CP932 sequence decodes to: here it marks
// a sequence that is no character.
constexpr char16_t kNoCharacter = 0xFFFF;

using Row = std::array<char16_t, 256>;

// What each byte and each pair of bytes decodes to, asked of the system once
// per decoding: the single bytes at once, the pairs one lead byte's row at a
// time as the text comes to them.
class DecodingTable {
public:
    explicit DecodingTable(SystemCp932& system) : system_(system) {
        for (int b = 0; b < 256; ++b) singles_[b] = Ask({static_cast<char>(b)});
    }

    char16_t Single(unsigned char b) const { return singles_[b]; }

    char16_t Pair(unsigned char lead, unsigned char trail) {
        std::unique_ptr<Row>& row = pairs_[lead];
        if (!row) {
            row = std::make_unique<Row>();
            for (int t = 0; t < 256; ++t) (*row)[t] = Ask({static_cast<char>(lead), static_cast<char>(t)});
        }
        return (*row)[trail];
    }

private:
    char16_t Ask(std::initializer_list<char> sequence) {
        return system_.Decode(std::string_view(sequence.begin(), sequence.size())).value_or(kNoCharacter);
    }

    SystemCp932& system_;
    Row singles_{};
    std::array<std::unique_ptr<Row>, 256> pairs_;
};

}  // namespace

bool DecodeCp932(std::string_view bytes, std::u16string& out, std::string& error) {
    out.clear();
    SystemCp932 system;
    if (!system.Error().empty()) {
        error = system.Error();
        return false;
    }
    DecodingTable table(system);
    // Every character, of one byte or two, is one unit, and so is each U+FFFD
    // put in for one byte: the text has at most as many units as the bytes.
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        if (lead < 0x80) {  // ASCII stands for itself
            out.push_back(lead);
            continue;
        }
        char16_t c = table.Single(lead);
        if (c == kNoCharacter && pos + 1 < bytes.size()) {
            c = table.Pair(lead, static_cast<unsigned char>(bytes[pos + 1]));
            if (c != kNoCharacter) ++pos;
        }
        out.push_back(c == kNoCharacter ? u'\uFFFD' : c);
    }
    return true;
}

}  // namespace quillmere::platform
