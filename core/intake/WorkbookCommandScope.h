#pragma once

#include "core/intake/IntakeFile.h"
#include "core/messages/TallyFrontEnd.h"

namespace quillmere {

// The busy-label protocol of a command that reads a workbook: the label goes
// up (and is painted) on construction, just before the workbook is opened;
// when the scope ends, also by an exception, the workbook is let go, the
// label hidden and, for the commands that change the tables, the front end
// told that they changed.
class WorkbookCommandScope {
public:
    WorkbookCommandScope(IntakeFile& file, TallyFrontEnd& frontEnd, bool tablesChange)
        : file_(file), frontEnd_(frontEnd), tablesChange_(tablesChange) {
        frontEnd_.ShowBusy();
        // A new reading: its rows are not known until the sheet is parsed.
        if (workbook::ReadProgress* progress = frontEnd_.Progress()) progress->RowsRead(0, 0);
    }
    ~WorkbookCommandScope() {
        file_.Close();
        frontEnd_.HideBusy();
        if (tablesChange_) frontEnd_.TablesChanged();
    }
    WorkbookCommandScope(const WorkbookCommandScope&) = delete;
    WorkbookCommandScope& operator=(const WorkbookCommandScope&) = delete;

private:
    IntakeFile& file_;
    TallyFrontEnd& frontEnd_;
    bool tablesChange_;
};

}  // namespace quillmere
