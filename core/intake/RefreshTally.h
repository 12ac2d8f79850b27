#pragma once

#include <vector>

#include "core/intake/IntakeResult.h"
#include "core/intake/ResponsesSource.h"
#include "core/messages/TallyFrontEnd.h"
#include "core/table/TallySession.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// What a refresh found: whether the roster was read again, and each source
// that was skipped (gone, or no longer opening) with its result.
struct RefreshResult {
    IntakeResult Roster;
    std::vector<std::pair<ResponsesSource, IntakeResult>> Skipped;
};

// Builds the tally again from the files on disk: the session's roster read
// again, then every source of session.Sources in order, each as it was read
// the first time (an any-layout table by the key column chosen then), as a
// roster load followed by the same merges would. Nothing is asked: the
// files' data is added up as the answer Yes does, and the roster's size
// warning is not shown again. A source that does not open is skipped and
// listed, and stays among the sources for the next refresh; the others go
// in.
//
// The session changes only when the roster was read again (Roster.Status
// Read); otherwise it stays exactly as it was. The front end hears of the
// busy label and of the tables' change as for any command.
RefreshResult RefreshTally(TallySession& session, TallyFrontEnd& frontEnd,
                           const workbook::TextLocale& locale);

}  // namespace quillmere
