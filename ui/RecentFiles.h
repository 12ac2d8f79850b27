#pragma once

#include <QList>
#include <QString>

#include "core/intake/InputKinds.h"

namespace quillmere::ui {

// A responses file of a recent session and how it was read: as a forms
// export, or as a table of any layout by the key column chosen for it.
struct RecentSource {
    QString Path;  // absolute
    bool AnyLayout = false;
    int KeyColumn = 0;  // sheet column from 1; 0 for a forms export

    bool operator==(const RecentSource&) const = default;
};

// A workbook loaded or merged before, with the role it had: a file is opened
// again the way the user took it in, since neither its name nor its sheets
// tell (a command takes any workbook in either role). A session is its
// roster's path and the sources merged into it, in order.
struct RecentFile {
    QString Path;  // absolute
    WorkbookRole Role = WorkbookRole::Roster;
    QList<RecentSource> Sources = {};  // a session's

    bool operator==(const RecentFile&) const = default;
};

inline constexpr int kRecentFileCount = 8;

// The recent workbooks, newest first, at most kRecentFileCount, one entry
// per path, and one session entry per roster path beside it. They live in the application's QSettings (the
// names main sets) and are read and written anew on every call, so that several running windows share one
// list. Entries the settings hold in a form not known here are left out.
QList<RecentFile> ReadRecentFiles();

// Puts file first (its path made absolute); an earlier entry of the same
// path and kind (file or session) goes, and the oldest beyond the count.
void AddRecentFile(const RecentFile& file);

// Takes the entry of path out; nothing when there is none.
void RemoveRecentFile(const QString& path);

}  // namespace quillmere::ui
