#pragma once

#include "TallyFrontEnd.h"
#include "workbook/CPfExcel.h"

namespace quillmere {

// The busy-label protocol of a command that reads a workbook: the label goes
// up (and is painted) on construction, just before the workbook is opened;
// when the scope ends, also by an exception, the reader is closed, the label
// hidden and, for the commands that change the tables, the grids laid out.
class WorkbookCommandScope {
public:
    WorkbookCommandScope(workbook::CPfExcel& reader, TallyFrontEnd& frontEnd, bool layoutGrids)
        : reader_(reader), frontEnd_(frontEnd), layoutGrids_(layoutGrids) {
        frontEnd_.ShowBusy();
    }
    ~WorkbookCommandScope() {
        reader_.Close();
        frontEnd_.HideBusy();
        if (layoutGrids_) frontEnd_.LayoutGrids();
    }
    WorkbookCommandScope(const WorkbookCommandScope&) = delete;
    WorkbookCommandScope& operator=(const WorkbookCommandScope&) = delete;

private:
    workbook::CPfExcel& reader_;
    TallyFrontEnd& frontEnd_;
    bool layoutGrids_;
};

}  // namespace quillmere
