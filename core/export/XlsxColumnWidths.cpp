#include "XlsxColumnWidths.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <bitset>

namespace quillmere {

namespace {

// Room beside the heading's text for the autofilter's drop-down button.
constexpr int kFilterButton = 2;

// The wide and full-width characters of the Basic Multilingual Plane, asked
// of ICU once: a table of 100,000 rows has millions of characters to weigh.
class WideCharacters {
public:
    WideCharacters() {
        for (UChar32 c = 0x1100; c < 0x10000; ++c) {  // none is wide below U+1100
            const auto width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH));
            wide_[c] = width == U_EA_WIDE || width == U_EA_FULLWIDTH;
        }
    }
    bool IsWide(char16_t c) const { return wide_[c]; }

private:
    std::bitset<0x10000> wide_;
};

const WideCharacters& Wide() {
    static const WideCharacters table;
    return table;
}

// The widest line of text in digits. A pair of surrogates counts as one
// character, wide as the CJK ideographs beyond the BMP mostly are.
int TextWidth(std::u16string_view text, const WideCharacters& wide) {
    int widest = 0;
    int line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || c == u'\r') {
            widest = std::max(widest, line);
            line = 0;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            line += 2;
            ++i;
        } else {
            line += wide.IsWide(c) ? 2 : 1;
        }
    }
    return std::max(widest, line);
}

}  // namespace

std::vector<double> XlsxColumnWidths(const TallyTable& table) {
    const WideCharacters& wide = Wide();
    const auto cols = static_cast<std::uint32_t>(table.ColCount());
    std::vector<int> widest(cols, 0);
    // By text id, the text's width + 1, 0 while not measured: a text that
    // repeats down a column ("はい", a class) is measured once.
    std::vector<int> measured;
    const int rows = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 0; row < rows; ++row) {
        const int extra = row == 0 ? kFilterButton : 0;
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= cols) break;  // hidden cells follow in column order
            // Past the maximum nothing more is to be learnt from the column.
            if (widest[cell.Col] >= kMaxXlsxColumnWidth) continue;
            if (cell.Id >= measured.size())
                measured.resize(std::max<std::size_t>(cell.Id + 1, measured.size() * 2), 0);
            if (measured[cell.Id] == 0) measured[cell.Id] = TextWidth(table.TextOf(cell.Id), wide) + 1;
            widest[cell.Col] = std::max(widest[cell.Col], measured[cell.Id] - 1 + extra);
        }
    }
    std::vector<double> widths;
    widths.reserve(cols);
    for (int width : widest)
        widths.push_back(std::clamp(width + 1.0, kMinXlsxColumnWidth, kMaxXlsxColumnWidth));
    return widths;
}

}  // namespace quillmere
