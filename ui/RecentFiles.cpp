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

// The roles by the names they are stored under.
QString RoleName(WorkbookRole role) {
    switch (role) {
        case WorkbookRole::Roster:
            return QStringLiteral("roster");
        case WorkbookRole::Responses:
            return QStringLiteral("responses");
        case WorkbookRole::AnyLayoutResponses:
            return QStringLiteral("anyLayoutResponses");
    }
    return {};
}

std::optional<WorkbookRole> RoleNamed(const QString& name) {
    for (WorkbookRole role :
         {WorkbookRole::Roster, WorkbookRole::Responses, WorkbookRole::AnyLayoutResponses})
        if (name == RoleName(role)) return role;
    return std::nullopt;
}

void WriteRecentFiles(const QList<RecentFile>& files) {
    QSettings settings;
    settings.remove(kArray);
    settings.beginWriteArray(kArray, static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kPathKey, files[i].Path);
        settings.setValue(kRoleKey, RoleName(files[i].Role));
    }
    settings.endArray();
}

}  // namespace

QList<RecentFile> ReadRecentFiles() {
    QSettings settings;
    QList<RecentFile> files;
    const int size = settings.beginReadArray(kArray);
    for (int i = 0; i < size && files.size() < kRecentFileCount; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(kPathKey).toString();
        const std::optional<WorkbookRole> role = RoleNamed(settings.value(kRoleKey).toString());
        const bool seen = std::any_of(files.begin(), files.end(),
                                      [&path](const RecentFile& file) { return file.Path == path; });
        if (path.isEmpty() || !role || seen) continue;
        files.push_back({path, *role});
    }
    settings.endArray();
    return files;
}

void AddRecentFile(const RecentFile& file) {
    const RecentFile entry{QFileInfo(file.Path).absoluteFilePath(), file.Role};
    QList<RecentFile> files = ReadRecentFiles();
    files.removeIf([&entry](const RecentFile& old) { return old.Path == entry.Path; });
    files.prepend(entry);
    WriteRecentFiles(files.mid(0, kRecentFileCount));
}

void RemoveRecentFile(const QString& path) {
    QList<RecentFile> files = ReadRecentFiles();
    if (files.removeIf([&path](const RecentFile& old) { return old.Path == path; }) > 0)
        WriteRecentFiles(files);
}

}  // namespace quillmere::ui
