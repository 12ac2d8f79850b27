#pragma once

#include <filesystem>
#include <string>

#include "core/intake/IntakeFile.h"
#include "core/intake/IntakeResult.h"
#include "core/messages/TallyFrontEnd.h"
#include "core/table/TallySession.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// Replaces both tables with the used range of the active sheet of the roster
// workbook: its first row becomes the heading row, its first column the id
// column, behind an empty answer-count column headed "回答". Every member is
// pending afterwards and the state is DataState::RosterLoaded. Every row of
// the used range loads, a sheet one column wide too; a cell holding an error
// value reads as the error's name ("#N/A").
//
// A CSV file (".csv"; ".tsv" and ".txt" tab-separated) is read as a sheet
// whose used range is its lines from A1. A path with none of these
// extensions nor ".xlsx" or ".xls" (in any case) is refused with a message.
// After responses have been merged the user is asked first; Cancel changes
// nothing. A workbook that does not open changes nothing and shows nothing.
// A roster of 1200 rows or more is warned about and loaded whole.
//
// Both tables are emptied whole before they are filled, so nothing of an
// earlier roster or its merges stays in the store; the unmatched list and
// the merged sources are emptied with them. session.DuplicateIds counts the
// ids that more than one row carries.
//
// The busy label is up while the workbook is open; afterwards the front end
// hears that the tables changed, on every path that tried to open it.
IntakeResult LoadRoster(TallySession& session, IntakeFile& file, TallyFrontEnd& frontEnd);

// The same for the file at path.
IntakeResult LoadRoster(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                        const workbook::TextLocale& locale = {});

}  // namespace quillmere
