#pragma once

#include <string>

#include "core/intake/IntakeFile.h"
#include "workbook/OpenFailure.h"

namespace quillmere {

// How a roster load or a merge ended. The user has seen every message
// already: the window only notes it (recent files, the reason a workbook did
// not open on the status line); the command-line program turns a refused
// file or a workbook that did not open into an error.
enum class IntakeStatus {
    Read,        // the workbook opened and was read
    Refused,     // the extension is not one the command takes
    Declined,    // ended at a question (Cancel), for want of a roster or of a key column
    DidNotOpen,  // the reader could not open the workbook
};

struct IntakeResult {
    IntakeStatus Status = IntakeStatus::Read;
    std::string ErrorMessage;  // the reader's message when it did not open
    // A merge that read its file: the response rows that matched a member,
    // and those added to the unmatched list.
    int Matched = 0;
    int Unmatched = 0;
    // When it did not open: the kind of failure, and the reader's message
    // without the file name (NotOpenedReason puts them in the user's words).
    workbook::OpenFailure Failure = workbook::OpenFailure::None;
    std::string FailureDetail{};
};

// The result of a command whose file did not open.
inline IntakeResult DidNotOpenResult(const IntakeFile& file) {
    IntakeResult result;
    result.Status = IntakeStatus::DidNotOpen;
    result.ErrorMessage = file.ErrorMessage();
    result.Failure = file.Failure();
    result.FailureDetail = file.ErrorDetail();
    return result;
}

}  // namespace quillmere
