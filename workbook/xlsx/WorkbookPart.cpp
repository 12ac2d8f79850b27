/*
 * Collects the sheets, the active tab and the date system from the workbook part. ReadWorkbookPart
 * clears the result, then WorkbookHandler fills it directly as start tags arrive, so a failed
 * parse can leave it partly filled.
 */
#include "WorkbookPart.h"

#include <charconv>

#include "ParsePart.h"
#include "XlsxLimits.h"
#include "XmlHandler.h"
#include "unicode/Utf8.h"

namespace quillmere::workbook {

namespace {

// xsd:boolean
bool IsTrue(std::string_view value) { return value == "1" || value == "true"; }

class WorkbookHandler : public XmlHandler {
public:
    explicit WorkbookHandler(WorkbookPart& result) : result_(result) {}

    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "sheet") {
            if (result_.Sheets.size() >= kMaxSheets) {
                Fail("too many sheets");
                return;
            }
            WorkbookPart::Sheet sheet;
            AppendUtf16FromUtf8(attributes.Get("name"), sheet.Name);
            // Attributes are matched by local name, so this finds r:id and not sheetId.
            sheet.RelationshipId = attributes.Get("id");
            result_.Sheets.push_back(std::move(sheet));
        } else if (name == "workbookView" && !seenView_) {
            // Set before the value is read: a first view with an unusable activeTab still keeps
            // later views from being asked.
            seenView_ = true;
            const std::string_view tab = attributes.Get("activeTab");
            int value = 0;
            const auto [end, ec] = std::from_chars(tab.data(), tab.data() + tab.size(), value);
            // "2" gives 2; "", "-1" and "2x" leave 0. The number of sheets is not checked here but
            // in XlsxSource::Open.
            if (ec == std::errc() && end == tab.data() + tab.size() && value >= 0) result_.ActiveTab = value;
        } else if (name == "workbookPr") {
            result_.Date1904 = IsTrue(attributes.Get("date1904"));
        }
    }
    void EndElement(std::string_view) override {}

private:
    WorkbookPart& result_;
    bool seenView_ = false;
};

}  // namespace

bool ReadWorkbookPart(const ZipArchive& archive, const std::string& partName, WorkbookPart& result,
                      std::string& error) {
    result = {};
    WorkbookHandler handler(result);
    return ParsePart(archive, partName, handler, error);
}

}  // namespace quillmere::workbook
