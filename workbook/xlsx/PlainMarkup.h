#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quillmere::workbook {

// The plain forms of the elements nearly all of a workbook is made of, read
// as they stand, without the events of an XML parser. A plain start tag has
// its attributes each after one blank, named with letters, digits and the
// colon of a prefix, their values in double quotes with nothing to replace
// in them; attributes are known by their local names, the first of a name
// counting, as a parser's attributes are asked for by name.

// A c element of a worksheet (ECMA-376 Part 1, 18.3.1.4) in the plain form
// spreadsheet programs write nearly every cell in:
//   <c r="B2" s="1" t="s"><v>12</v></c>   <c r="B2" s="1"/>   <c r="B2"></c>
// a plain start tag and at most a v element with nothing to replace in its
// text. Read as it stands, it gives what an XML parser would hand over for it.
struct PlainCell {
    const char* At = nullptr;  // its "<c"
    std::string_view R, S, T;  // the r, s and t attributes; empty when absent
    bool HasR = false;
    bool HasValue = false;
    std::string_view Value;         // the text of v
    const char* ValueAt = nullptr;  // where that text begins
    const char* EndAt = nullptr;    // the end tag "</c>", or the "<c" of an empty-element tag
    std::size_t Length = 0;         // bytes of the whole element
};

// Reads the plain cell that markup begins with. False when markup begins
// with anything else, another form of c among it, or a cell cut off by the
// end of markup: the parser reads that.
bool ReadPlainCell(std::string_view markup, PlainCell& cell);

// A row element of a worksheet (ECMA-376 Part 1, 18.3.1.73) with a plain
// start tag holding nothing but plain cells, or empty:
//   <row r="2" spans="1:8" x14ac:dyDescent="0.25"><c .../><c ...>...</c></row>
struct PlainRow {
    std::string_view R;  // its r attribute; empty when absent
    bool HasR = false;
    std::size_t CellCount = 0;  // its cells, read into the cells given
    std::size_t Length = 0;     // bytes of the whole element
};

// Reads the plain row that markup begins with, its cells into cells; false
// as ReadPlainCell, and for a row of more cells than cells holds.
bool ReadPlainRow(std::string_view markup, PlainRow& row, std::span<PlainCell> cells);

// An si element of the shared strings (ECMA-376 Part 1, 18.4.8) holding one
// text with nothing to replace in it, as spreadsheet programs write a text
// without runs or phonetic guides:
//   <si><t>text</t></si>   <si><t xml:space="preserve"> text </t></si>
struct PlainItem {
    std::string_view Text;
    const char* TextAt = nullptr;  // where the text begins
    const char* EndAt = nullptr;   // the end tag "</si>"
    std::size_t Length = 0;        // bytes of the whole element
};

// Reads the plain item that markup begins with; false as ReadPlainCell.
bool ReadPlainItem(std::string_view markup, PlainItem& item);

}  // namespace quillmere::workbook
