#pragma once

#include <filesystem>
#include <string>

#include "core/intake/InputKinds.h"
#include "core/messages/TallyFrontEnd.h"
#include "workbook/OpenFailure.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// What a dropped file is.
enum class WorkbookKind {
    NotWorkbook,  // refused by its extension (with a message) or did not open
    Roster,
    Responses,  // has the worksheet a forms export is read from
};

struct WorkbookClassification {
    WorkbookKind Kind = WorkbookKind::NotWorkbook;
    // The reader's message when the file did not open as a workbook; empty
    // otherwise, also for a file refused by its extension.
    std::string ErrorMessage;
    // Its kind and the message without the file name (NotOpenedReason).
    workbook::OpenFailure Failure = workbook::OpenFailure::None;
    std::string FailureDetail{};
};

// A dropped file is told roster from forms export by its sheets, so it takes
// the names a forms export takes: workbooks.
inline const InputKind& DroppedFileKind() { return InputKindOf(WorkbookRole::Responses); }

// Opens the file at path with a reader of its own, under the busy label, to
// tell a responses workbook from a roster. A path DroppedFileKind does not
// take is refused with the plain message and not opened.
// The grids are not laid out: nothing changed.
WorkbookClassification ClassifyWorkbook(const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                                        const workbook::TextLocale& locale = {});

}  // namespace quillmere
