#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The cell formats of styles.xml (its cellXfs, by index). 0 is the default
// every cell without a format has; the table's cells all carry one of the
// others: the Text number format "@", so that a value typed into the cell
// later stays a text too, bold in the heading row, wrapped where the text
// has a line break.
enum class XlsxCellStyle : char {
    Text = '1',
    Heading = '2',
    WrappedText = '3',
    WrappedHeading = '4',
};

// The fixed parts of a workbook of one worksheet, xl/worksheets/sheet1.xml,
// in the SpreadsheetML of ECMA-376 Part 1; each whole, in UTF-8.
// withStrings: whether the package has xl/sharedStrings.xml, which a sheet
// without a text does without.
std::string XlsxContentTypesXml(bool withStrings);  // [Content_Types].xml (Part 2, 10.1.2.2)
std::string XlsxPackageRelsXml();                   // _rels/.rels
std::string XlsxWorkbookRelsXml(bool withStrings);  // xl/_rels/workbook.xml.rels
// xl/workbook.xml (18.2.27): the one sheet named sheetName, with the range
// of its autofilter (as "$A$1:$D$28") named as Excel names it.
std::string XlsxWorkbookXml(std::u16string_view sheetName, std::string_view filterRange);
// xl/styles.xml (18.8.39), with the cell formats of XlsxCellStyle.
std::string XlsxStylesXml();

}  // namespace quillmere
