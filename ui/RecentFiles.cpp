/*
 * Keeps the recent list in QSettings as an array of entries, where a session entry holds a second
 * array with its sources. Adding and removing both read the whole list, change it in memory and
 * write it back whole. Reading leaves out entries it cannot use, so the next write also drops them
 * from the settings.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <optional>

namespace quillmere::ui {

namespace {

const QString kArray = QStringLiteral("RecentFiles");
const QString kPathKey = QStringLiteral("Path");
const QString kRoleKey = QStringLiteral("Role");
const QString kSourcesArray = QStringLiteral("Sources");
const QString kLayoutKey = QStringLiteral("AnyLayout");
const QString kKeyColumnKey = QStringLiteral("KeyColumn");

// A session entry and a file entry of one path are two entries.
bool SameEntry(const RecentFile& a, const RecentFile& b) {
    // The roles need not be equal, only both sessions or both not: a file taken in as responses
    // replaces its own earlier roster entry.
    return a.Path == b.Path && (a.Role == WorkbookRole::Session) == (b.Role == WorkbookRole::Session);
}

QString RoleName(WorkbookRole role) { return QString::fromUtf8(InputKindOf(role).StoredName); }

std::optional<WorkbookRole> RoleNamed(const QString& name) {
    const InputKind* kind = InputKindStoredAs(name.toStdString());
    if (!kind) return std::nullopt;
    return kind->Role;
}

void WriteRecentFiles(const QList<RecentFile>& files) {
    QSettings settings;
    // Without this, keys of the old list would live on under the new one: a file written where a
    // session stood would inherit its Sources, and ReadRecentFiles would then skip it.
    settings.remove(kArray);
    settings.beginWriteArray(kArray, static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kPathKey, files[i].Path);
        settings.setValue(kRoleKey, RoleName(files[i].Role));
        const QList<RecentSource>& sources = files[i].Sources;
        if (sources.isEmpty()) continue;
        settings.beginWriteArray(kSourcesArray, static_cast<int>(sources.size()));
        for (int k = 0; k < sources.size(); ++k) {
            settings.setArrayIndex(k);
            settings.setValue(kPathKey, sources[k].Path);
            settings.setValue(kLayoutKey, sources[k].AnyLayout);
            settings.setValue(kKeyColumnKey, sources[k].KeyColumn);
        }
        // setArrayIndex acts on the innermost open array, so this one must be closed before the
        // next entry is written.
        settings.endArray();
    }
    settings.endArray();
}

}  // namespace

QList<RecentFile> ReadRecentFiles() {
    QSettings settings;
    QList<RecentFile> files;
    const int size = settings.beginReadArray(kArray);
    // The limit counts the entries kept, not those stored, so a skipped entry takes no place.
    for (int i = 0; i < size && files.size() < kRecentFileCount; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(kPathKey).toString();
        const std::optional<WorkbookRole> role = RoleNamed(settings.value(kRoleKey).toString());
        if (path.isEmpty() || !role) continue;
        RecentFile entry{path, *role, {}};
        const int sources = settings.beginReadArray(kSourcesArray);
        for (int k = 0; k < sources; ++k) {
            settings.setArrayIndex(k);
            entry.Sources.push_back({settings.value(kPathKey).toString(), settings.value(kLayoutKey).toBool(),
                                     settings.value(kKeyColumnKey).toInt()});
        }
        settings.endArray();
        const bool seen = std::any_of(files.begin(), files.end(),
                                      [&entry](const RecentFile& file) { return SameEntry(file, entry); });
        // Of two same entries the first stored, the newer, stays. A session must have sources and
        // a file must have none: a session with 0 sources and a roster with 2 are both skipped.
        if (seen || (*role == WorkbookRole::Session) == entry.Sources.isEmpty()) continue;
        files.push_back(entry);
    }
    settings.endArray();
    return files;
}

void AddRecentFile(const RecentFile& file) {
    RecentFile entry{QFileInfo(file.Path).absoluteFilePath(), file.Role, file.Sources};
    for (RecentSource& source : entry.Sources) source.Path = QFileInfo(source.Path).absoluteFilePath();
    QList<RecentFile> files = ReadRecentFiles();
    // The old entry goes before the new one is put in front, so opening a file again moves it up
    // instead of listing it twice.
    files.removeIf([&entry](const RecentFile& old) { return SameEntry(old, entry); });
    files.prepend(entry);
    WriteRecentFiles(files.mid(0, kRecentFileCount));
}

// The path is compared as it stands, so it must be the absolute one that was stored. Both the file
// entry and the session entry of that path go.
void RemoveRecentFile(const QString& path) {
    QList<RecentFile> files = ReadRecentFiles();
    if (files.removeIf([&path](const RecentFile& old) { return old.Path == path; }) > 0)
        WriteRecentFiles(files);
}

}  // namespace quillmere::ui
