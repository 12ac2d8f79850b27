#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere::workbook {

// The plain forms of the two elements nearly all of a workbook is made of,
// read as they stand, without the events of an XML parser.

// A c element of a worksheet (ECMA-376 Part 1, 18.3.1.4) in the plain form
// spreadsheet programs write nearly every cell in:
//   <c r="B2" s="1" t="s"><v>12</v></c>   <c r="B2" s="1"/>   <c r="B2"></c>
// attributes of letters and digits, each after one blank, their values in
// double quotes with nothing to replace in them, and at most a v element
// with nothing to replace in its text. Read as it stands, it gives what an
// XML parser would hand over for it.
struct PlainCell {
    std::string_view R, S, T;  // the first r, s and t attributes; empty when absent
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
