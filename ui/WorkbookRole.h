#pragma once

namespace quillmere::ui {

// What a workbook was taken in as, and so how it is taken in again.
enum class WorkbookRole {
    Roster,     // loaded as the roster
    Responses,  // merged as responses
};

}  // namespace quillmere::ui
