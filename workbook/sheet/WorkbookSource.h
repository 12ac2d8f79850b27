#pragma once

#include <string>
#include <vector>

#include "SheetData.h"
#include "workbook/ReadProgress.h"

namespace quillmere::workbook {

struct SheetInfo {
    std::u16string Name;
    bool IsWorksheet = true;  // false for chart sheets, macro sheets and the like
};

// How a message names the sheet at index (from 0) in Sheets(): "sheet
// number 1" for the first, counting the tabs as the user does.
inline std::string SheetNumber(int index) { return "sheet number " + std::to_string(index + 1); }

// One workbook file, read directly: its sheets in workbook order, which one is
// active, and each worksheet's cells on demand. Made by OpenWorkbookSource;
// each file format has its own implementation.
class WorkbookSource {
public:
    virtual ~WorkbookSource() = default;

    virtual const std::vector<SheetInfo>& Sheets() const = 0;
    // Index into Sheets() of the sheet that is active when the workbook opens.
    virtual int ActiveSheet() const = 0;
    // True when the workbook counts days from 1904 rather than 1900.
    virtual bool Date1904() const = 0;

    // Reads one worksheet. On failure answers false and sets error to a
    // message that names the part or stream and the place where it failed.
    // The SheetData may refer to strings that this source owns.
    virtual bool LoadSheet(int index, SheetData& sheet, std::string& error) = 0;

    // Whom LoadSheet asks, every few thousand rows of a sheet, whether to
    // stop; null (the default) never stops it. A load that stops answers
    // false, and progress->StopRequested() tells the caller why. progress
    // must outlive the loads it watches.
    void WatchForStop(const ReadProgress* progress) { stop_ = progress; }

protected:
    const ReadProgress* StopWatch() const { return stop_; }

private:
    const ReadProgress* stop_ = nullptr;
};

}  // namespace quillmere::workbook
