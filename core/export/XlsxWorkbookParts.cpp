/*
 * Assembles the small XML parts of a one-sheet workbook, each as a whole string. The parts refer
 * to one another by name, id and position: the package relationships lead to the workbook, the
 * workbook names its sheet by relationship id, and the workbook's own relationships lead that id
 * to the sheet's file. The content types declare the same parts, so withStrings must have the same
 * value in both functions that take it. Cells in turn pick their format by its position in the
 * styles.
 */
#include "XlsxWorkbookParts.h"

#include "core/export/XlsxXstring.h"

namespace quillmere {

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The arguments go into the XML unescaped, so they must be free of markup characters. type is only
// the last segment of the type's URI, after kRelationshipTypes.
std::string Relationship(std::string_view id, std::string_view type, std::string_view target) {
    return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kRelationshipTypes) + "/" +
           std::string(type) + "\" Target=\"" + std::string(target) + "\"/>";
}

// part is a full name with a leading slash, unlike the relative targets of Relationship. type
// fills the middle of the content type: "styles" ends it as spreadsheetml.styles+xml.
std::string Override(std::string_view part, std::string_view type) {
    return "<Override PartName=\"" + std::string(part) +
           "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml." +
           std::string(type) + "+xml\"/>";
}

}  // namespace

std::string XlsxContentTypesXml(bool withStrings) {
    std::string xml(kDeclaration);
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    xml +=
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>";
    xml += "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    xml += Override("/xl/workbook.xml", "sheet.main");
    xml += Override("/xl/worksheets/sheet1.xml", "worksheet");
    xml += Override("/xl/styles.xml", "styles");
    // Goes together with rId3 in XlsxWorkbookRelsXml: both are left out when the package has no
    // shared strings.
    if (withStrings) xml += Override("/xl/sharedStrings.xml", "sharedStrings");
    xml += "</Types>";
    return xml;
}

std::string XlsxPackageRelsXml() {
    std::string xml(kDeclaration);
    xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    xml += Relationship("rId1", "officeDocument", "xl/workbook.xml");
    xml += "</Relationships>";
    return xml;
}

std::string XlsxWorkbookRelsXml(bool withStrings) {
    std::string xml(kDeclaration);
    xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Targets are relative to the folder of the workbook part, so this one means
    // xl/worksheets/sheet1.xml. The sheet element in XlsxWorkbookXml refers to it as rId1.
    xml += Relationship("rId1", "worksheet", "worksheets/sheet1.xml");
    xml += Relationship("rId2", "styles", "styles.xml");
    if (withStrings) xml += Relationship("rId3", "sharedStrings", "sharedStrings.xml");
    xml += "</Relationships>";
    return xml;
}

std::string XlsxWorkbookXml(std::u16string_view sheetName, std::string_view filterRange) {
    // A sheet's name in a formula is quoted, an apostrophe in it doubled
    // (18.17.2.4); always quoting is never wrong.
    std::u16string quoted = u"'";
    // A sheet called It's becomes 'It''s'! here, and the range follows directly, as in
    // 'It''s'!$A$1:$D$28.
    for (char16_t c : sheetName) quoted += c == u'\'' ? u"''" : std::u16string(1, c);
    quoted += u"'!";
    std::string xml(kDeclaration);
    xml += "<workbook xmlns=\"" + std::string(kMainNamespace) + "\" xmlns:r=\"" +
           std::string(kRelationshipTypes) + "\">";
    xml += "<bookViews><workbookView activeTab=\"0\"/></bookViews>";
    xml += "<sheets><sheet name=\"";
    // The attribute takes the plain name; the quoted form belongs only in the formula below.
    AppendXlsxXstring(sheetName, xml);
    xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
    // The range an autofilter covers, which Excel keeps as this hidden name.
    xml += "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">";
    AppendXlsxXstring(quoted, xml);
    xml += filterRange;
    xml += "</definedName></definedNames>";
    xml += "</workbook>";
    return xml;
}

std::string XlsxStylesXml() {
    // Fonts 0 and 1 (bold); fills 0 and 1 are the two every workbook has.
    constexpr std::string_view kFont = "<sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>";
    std::string xml(kDeclaration);
    xml += "<styleSheet xmlns=\"" + std::string(kMainNamespace) + "\">";
    xml += "<fonts count=\"2\"><font>" + std::string(kFont) + "</font><font><b/>" + std::string(kFont) +
           "</font></fonts>";
    xml +=
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>";
    xml += "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>";
    xml +=
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>";
    // In the order of XlsxCellStyle; 49 is the built-in Text format "@" (18.8.30).
    constexpr std::string_view kText =
        "<xf numFmtId=\"49\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"";
    // kText leaves its tag open so that a font can follow; this closes the tag and the element,
    // where the unwrapped formats end with "/>" instead.
    constexpr std::string_view kWrap = " applyAlignment=\"1\"><alignment wrapText=\"1\"/></xf>";
    // The count must match the entries, and their order is fixed by XlsxCellStyle: WrappedText is
    // '3', the fourth entry, with font 0 and wrapping. A format put in between would shift the
    // ones after it.
    xml += "<cellXfs count=\"5\">";
    xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    xml += std::string(kText) + " fontId=\"0\"/>";
    xml += std::string(kText) + " fontId=\"1\" applyFont=\"1\"/>";
    xml += std::string(kText) + " fontId=\"0\"" + std::string(kWrap);
    xml += std::string(kText) + " fontId=\"1\" applyFont=\"1\"" + std::string(kWrap);
    xml += "</cellXfs>";
    xml += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    xml += "<dxfs count=\"0\"/><tableStyles count=\"0\"/>";
    xml += "</styleSheet>";
    return xml;
}

}  // namespace quillmere
