#pragma once

#include <string>

#include "TallyFrontEnd.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// What a dropped file is.
enum WorkbookKind : int {
    NotWorkbook = -1,  // refused by its extension (with a message) or did not open
    RosterWorkbook = 0,
    ResponsesWorkbook = 1,  // has a worksheet named "Form1"
};

// Opens the file at path with a reader of its own, under the busy label, to
// tell a responses workbook from a roster. A path without the extension
// ".xlsx" or ".xls" is refused with the plain message and not opened.
// The grids are not laid out: nothing changed.
WorkbookKind ClassifyWorkbook(const std::string& path, TallyFrontEnd& frontEnd,
                              const workbook::TextLocale& locale = {});

}  // namespace quillmere
