#pragma once

#include <filesystem>
#include <string>

#include "IntakeResult.h"
#include "TallyFrontEnd.h"
#include "TallySession.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// Replaces both tables with the used range of the active sheet of the roster
// workbook at path: its first row becomes the heading row, its first column
// the id column, behind an empty answer-count column headed "回答". Every
// member is pending afterwards and the state is DataState::RosterLoaded.
//
// A CSV file (".csv"; ".tsv" and ".txt" tab-separated) is read as a sheet
// whose used range is its lines from A1. A path with none of these
// extensions nor ".xlsx" or ".xls" is refused with a message.
// After responses have been merged the user is asked first; Cancel changes
// nothing. A workbook that does not open changes nothing and shows nothing.
// A roster of 1200 rows or more is warned about and loaded whole. A row the
// reader cannot read ends the load; the rows from it on stay empty.
//
// Both tables are emptied whole before they are filled, so nothing of an
// earlier roster or its merges stays in the store; the unmatched list is
// emptied with them.
//
// The busy label is up while the workbook is open; afterwards the grids are
// laid out again on every path that tried to open it.
IntakeResult LoadRoster(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                        const workbook::TextLocale& locale = {});

}  // namespace quillmere
