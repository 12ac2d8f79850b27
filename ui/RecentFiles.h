#pragma once

#include <QList>
#include <QString>

#include "WorkbookRole.h"

namespace quillmere::ui {

// A workbook loaded or merged before, with the role it had: a file is opened
// again the way the user took it in, since neither its name nor its sheets
// tell (a command takes any workbook in either role).
struct RecentFile {
    QString Path;  // absolute
    WorkbookRole Role = WorkbookRole::Roster;

    bool operator==(const RecentFile&) const = default;
};

inline constexpr int kRecentFileCount = 8;

// The recent workbooks, newest first, at most kRecentFileCount, one entry
// per path. They live in the application's QSettings (the names main sets)
// and are read and written anew on every call, so that several running
// windows share one list. Entries the settings hold in a form not known
// here are left out.
QList<RecentFile> ReadRecentFiles();

// Puts file first (its path made absolute); an earlier entry of the same
// path goes, and the oldest beyond the count.
void AddRecentFile(const RecentFile& file);

// Takes the entry of path out; nothing when there is none.
void RemoveRecentFile(const QString& path);

}  // namespace quillmere::ui
