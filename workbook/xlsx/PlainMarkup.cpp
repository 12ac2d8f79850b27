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

// The attribute names read here: letters, digits and the colon of a prefix
// (x14ac:dyDescent). Others (a name with a dot or a hyphen) go to the
// parser with their element.
constexpr auto kNameByte =
    Table([](unsigned char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == ':'; });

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

// The attributes of a plain start tag from p on, each after one blank:
// take(local name, value) for each, in order. The byte after the last one,
// or nullptr when one is not plain or the markup ends first.
template <typename Take>
const char* ReadAttributes(const char* p, const char* end, Take take) {
    while (p < end && *p == ' ') {
        ++p;
        if (p == end || !IsLetter(static_cast<unsigned char>(*p))) return nullptr;
        const char* local = p;
        for (; p < end && kNameByte[static_cast<unsigned char>(*p)]; ++p)
            if (*p == ':') local = p + 1;
        const std::string_view localName(local, static_cast<std::size_t>(p - local));
        if (!StartsWith(p, end, "=\"")) return nullptr;
        p += 2;
        const char* value = p;
        while (p < end && !Stops(kStopsValue, *p)) ++p;
        if (p == end || *p != '"') return nullptr;
        take(localName, std::string_view(value, static_cast<std::size_t>(p - value)));
        ++p;
    }
    return p;
}

// Of two attributes of one local name the first counts, as when the
// parser's attributes are asked for by name.
void TakeFirst(std::string_view value, std::string_view& into, bool& found) {
    if (found) return;
    into = value;
    found = true;
}

}  // namespace

bool ReadPlainCell(std::string_view markup, PlainCell& cell) {
    const char* const start = markup.data();
    const char* const end = start + markup.size();
    if (!StartsWith(start, end, "<c")) return false;
    cell = PlainCell{};
    cell.At = start;
    bool hasS = false, hasT = false;
    const char* p = ReadAttributes(start + 2, end, [&](std::string_view name, std::string_view value) {
        if (name.size() != 1) return;
        if (name[0] == 'r') TakeFirst(value, cell.R, cell.HasR);
        if (name[0] == 's') TakeFirst(value, cell.S, hasS);
        if (name[0] == 't') TakeFirst(value, cell.T, hasT);
    });
    if (p == nullptr) return false;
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

bool ReadPlainRow(std::string_view markup, PlainRow& row, std::span<PlainCell> cells) {
    const char* const start = markup.data();
    const char* const end = start + markup.size();
    if (!StartsWith(start, end, "<row")) return false;
    row = PlainRow{};
    const char* p = ReadAttributes(start + 4, end, [&](std::string_view name, std::string_view value) {
        if (name == "r") TakeFirst(value, row.R, row.HasR);
    });
    if (p == nullptr) return false;
    if (StartsWith(p, end, "/>")) {
        row.Length = static_cast<std::size_t>(p + 2 - start);
        return true;
    }
    if (p == end || *p != '>') return false;
    ++p;
    while (!StartsWith(p, end, "</row>")) {
        if (row.CellCount == cells.size()) return false;
        PlainCell& cell = cells[row.CellCount];
        if (!ReadPlainCell(std::string_view(p, static_cast<std::size_t>(end - p)), cell)) return false;
        ++row.CellCount;
        p += cell.Length;
    }
    row.Length = static_cast<std::size_t>(p + 6 - start);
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
