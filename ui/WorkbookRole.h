#pragma once

namespace quillmere::ui {

// What a workbook was taken in as, and so how it is taken in again.
enum class WorkbookRole {
    Roster,     // loaded as the roster
    Responses,  // merged as responses
    // merged as responses of any layout, the key column found by matching
    AnyLayoutResponses,
    // a roster with the responses merged into it, taken in again together
    Session,
};

}  // namespace quillmere::ui
