/*
 * Opens an .xlsx package and reads its sheets on demand. Open follows the relationships from the
 * package to the workbook part and from there to the sheets, styles and shared strings, and keeps
 * what the sheets share. LoadSheet lends these tables to ReadSheetPart for one sheet at a time,
 * reading from the archive that stays open. It relies on a completed Open, which OpenXlsxSource
 * ensures by returning no source when Open fails.
 */
#include "XlsxSource.h"

#include <algorithm>
#include <exception>

#include "Relationships.h"
#include "SharedStrings.h"
#include "SheetPart.h"
#include "Styles.h"
#include "WorkbookPart.h"
#include "ZipArchive.h"
#include "platform/PathText.h"

namespace quillmere::workbook {

namespace {

class XlsxSource : public WorkbookSource {
public:
    explicit XlsxSource(std::size_t memoryLimit) : budget_(memoryLimit) {}

    bool Open(const std::filesystem::path& path, std::string& error);

    const std::vector<SheetInfo>& Sheets() const override { return sheets_; }
    int ActiveSheet() const override { return activeSheet_; }
    bool Date1904() const override { return date1904_; }
    bool LoadSheet(int index, SheetData& sheet, std::string& error) override;

private:
    // Kept for the life of the source, since LoadSheet reads sheet parts from it long after Open.
    std::unique_ptr<ZipArchive> archive_;
    std::vector<SheetInfo> sheets_;
    std::vector<std::string> sheetParts_;  // beside sheets_; empty when the relationship is missing
    int activeSheet_ = 0;
    bool date1904_ = false;
    Styles styles_;
    MemoryBudget budget_;  // what the shared strings hold; a sheet has the rest
    StringTable sharedStrings_;
};

// The workbook part, as the package relationships name it (ECMA-376 Part 1,
// 12.3.23); xl/workbook.xml when they name none.
bool FindWorkbookPart(const ZipArchive& archive, std::string& partName, std::string& error) {
    Relationships package;
    // The empty part name asks for the relationships of the package itself.
    if (!ReadRelationships(archive, "", package, error)) return false;
    const Relationship* office = package.FindType("officeDocument");
    partName = office && !office->Target.empty() ? office->Target : "xl/workbook.xml";
    return true;
}

bool XlsxSource::Open(const std::filesystem::path& path, std::string& error) {
    archive_ = ZipArchive::Open(path, error);
    if (!archive_) return false;

    std::string workbookName;
    if (!FindWorkbookPart(*archive_, workbookName, error)) return false;
    WorkbookPart workbook;
    if (!ReadWorkbookPart(*archive_, workbookName, workbook, error)) return false;
    if (workbook.Sheets.empty()) {
        error = workbookName + ": the workbook has no sheets";
        return false;
    }
    Relationships relationships;
    if (!ReadRelationships(*archive_, workbookName, relationships, error)) return false;

    for (WorkbookPart::Sheet& s : workbook.Sheets) {
        SheetInfo info;
        info.Name = std::move(s.Name);
        const Relationship* r = relationships.Find(s.RelationshipId);
        // A sheet of another type, or without a relationship, stays in the list, so indexes still
        // match the tab order and ActiveTab; LoadSheet refuses it.
        info.IsWorksheet = r && IsRelationshipType(r->Type, "worksheet");
        sheets_.push_back(std::move(info));
        // Pushed for each sheet, even when there is nothing to push, because LoadSheet uses one
        // index for both vectors.
        sheetParts_.push_back(r ? r->Target : std::string());
    }
    // An activeTab past the last sheet is read as the first.
    activeSheet_ = workbook.ActiveTab < static_cast<int>(sheets_.size()) ? workbook.ActiveTab : 0;
    date1904_ = workbook.Date1904;

    // Styles are optional: without the relationship the table stays empty and KindOf answers Other
    // for each style.
    if (const Relationship* r = relationships.FindType("styles"))
        if (!ReadStyles(*archive_, r->Target, styles_, error)) return false;
    // Charged to budget_ itself, because the strings stay for as long as the source does.
    if (const Relationship* r = relationships.FindType("sharedStrings"))
        if (!ReadSharedStrings(*archive_, r->Target, sharedStrings_, error, budget_)) return false;
    return true;
}

bool XlsxSource::LoadSheet(int index, SheetData& sheet, std::string& error) {
    // Checked first, since the lines below index both vectors without a check.
    if (index < 0 || index >= static_cast<int>(sheets_.size())) {
        error = "there is no " + SheetNumber(index) + " in the workbook";
        return false;
    }
    if (!sheets_[index].IsWorksheet) {
        error = SheetNumber(index) + " is not a worksheet (a chart or macro sheet)";
        return false;
    }
    const std::string& part = sheetParts_[index];
    if (part.empty()) {
        error = SheetNumber(index) + " has no part in the workbook relationships";
        return false;
    }
    // The context only points at members and at the local sheetBudget, so it is good for this one
    // call.
    SheetContext context;
    context.SharedStrings = &sharedStrings_;
    context.CellStyles = &styles_;
    context.Date1904 = date1904_;
    context.Stop = StopWatch();
    // The workbook's bound, less what the shared strings hold.
    MemoryBudget sheetBudget(budget_.Limit());
    // With a limit of 100 and 30 used by shared strings, the sheet starts with 30 taken and 70
    // left. budget_ itself is unchanged, so sheets loaded earlier do not reduce the room of this
    // one.
    sheetBudget.Take(budget_.Used());
    context.Budget = &sheetBudget;
    try {
        return ReadSheetPart(*archive_, part, context, sheet, error);
    } catch (const std::exception& e) {  // out of memory: a failure like any other
        error = part + ": " + e.what();
        return false;
    }
}

}  // namespace

std::unique_ptr<WorkbookSource> OpenXlsxSource(const std::filesystem::path& path, std::string& error,
                                               std::size_t memoryLimit) {
    try {
        auto source = std::make_unique<XlsxSource>(memoryLimit);
        // A source that failed halfway is destroyed here, so callers never see its partly filled
        // members.
        if (!source->Open(path, error)) return nullptr;
        return source;
    } catch (const std::exception& e) {  // out of memory: a failure like any other
        error = platform::PathText(path) + ": " + e.what();
        return nullptr;
    }
}

}  // namespace quillmere::workbook
