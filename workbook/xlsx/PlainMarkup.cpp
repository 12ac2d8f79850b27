#include "PlainMarkup.h"

#include <array>
#include <cstring>

namespace quillmere::workbook {

namespace {

constexpr std::array<bool, 256> Table(bool (*member)(unsigned char)) {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = member(static_cast<unsigned char>(c));
    return table;
}

constexpr bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The attribute names read here: letters and digits, no prefix. Others
// (x14ac:dyDescent, a name with a dot) go to the parser with their cell.
constexpr auto kNameByte = Table([](unsigned char c) { return IsLetter(c) || (c >= '0' && c <= '9'); });

// What ends a plain attribute value or keeps it from being plain: its
// closing quote, a "<" the parser refuses, and what attribute-value
// normalisation rewrites (references, white space other than the blank).
constexpr auto kStopsValue =
    Table([](unsigned char c) { return c == '"' || c == '<' || c == '&' || c < 0x20; });

// What ends a plain text or keeps it from being plain: the next tag, a
// reference, the CR of a line end.
constexpr auto kStopsText = Table([](unsigned char c) { return c == '<' || c == '&' || c == '\r'; });

bool Stops(const std::array<bool, 256>& table, char c) { return table[static_cast<unsigned char>(c)]; }

bool StartsWith(const char* p, const char* end, std::string_view text) {
    return static_cast<std::size_t>(end - p) >= text.size() && std::memcmp(p, text.data(), text.size()) == 0;
}

}  // namespace

bool ReadPlainCell(std::string_view markup, PlainCell& cell) {
    const char* const start = markup.data();
    const char* const end = start + markup.size();
    if (!StartsWith(start, end, "<c")) return false;
    const char* p = start + 2;
    cell = PlainCell{};
    bool hasS = false, hasT = false;
    while (p < end && *p == ' ') {
        const char* name = ++p;
        if (p == end || !IsLetter(static_cast<unsigned char>(*p))) return false;
        while (p < end && kNameByte[static_cast<unsigned char>(*p)]) ++p;
        const std::size_t nameLength = static_cast<std::size_t>(p - name);
        if (!StartsWith(p, end, "=\"")) return false;
        p += 2;
        const char* value = p;
        while (p < end && !Stops(kStopsValue, *p)) ++p;
        if (p == end || *p != '"') return false;
        const std::string_view text(value, static_cast<std::size_t>(p - value));
        ++p;
        // Of two attributes of one name the first counts, as when the
        // parser's attributes are asked for by name.
        if (nameLength != 1) continue;
        if (*name == 'r' && !cell.HasR) {
            cell.R = text;
            cell.HasR = true;
        } else if (*name == 's' && !hasS) {
            cell.S = text;
            hasS = true;
        } else if (*name == 't' && !hasT) {
            cell.T = text;
            hasT = true;
        }
    }
    if (StartsWith(p, end, "/>")) {
        cell.EndAt = start;
        cell.Length = static_cast<std::size_t>(p + 2 - start);
        return true;
    }
    if (p == end || *p != '>') return false;
    ++p;
    if (StartsWith(p, end, "</c>")) {
        cell.EndAt = p;
        cell.Length = static_cast<std::size_t>(p + 4 - start);
        return true;
    }
    if (!StartsWith(p, end, "<v>")) return false;
    p += 3;
    const char* text = p;
    while (p < end && !Stops(kStopsText, *p)) ++p;
    if (!StartsWith(p, end, "</v></c>")) return false;
    cell.HasValue = true;
    cell.Value = std::string_view(text, static_cast<std::size_t>(p - text));
    cell.ValueAt = text;
    cell.EndAt = p + 4;
    cell.Length = static_cast<std::size_t>(p + 8 - start);
    return true;
}

bool ReadPlainItem(std::string_view markup, PlainItem& item) {
    const char* const start = markup.data();
    const char* const end = start + markup.size();
    constexpr std::string_view kOpen = "<si><t>", kOpenKeepingSpace = "<si><t xml:space=\"preserve\">";
    const char* p = start;
    if (StartsWith(p, end, kOpen))
        p += kOpen.size();
    else if (StartsWith(p, end, kOpenKeepingSpace))
        p += kOpenKeepingSpace.size();
    else
        return false;
    const char* text = p;
    while (p < end && !Stops(kStopsText, *p)) ++p;
    if (!StartsWith(p, end, "</t></si>")) return false;
    item.Text = std::string_view(text, static_cast<std::size_t>(p - text));
    item.TextAt = text;
    item.EndAt = p + 4;
    item.Length = static_cast<std::size_t>(p + 9 - start);
    return true;
}

}  // namespace quillmere::workbook
