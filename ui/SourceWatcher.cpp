#include "SourceWatcher.h"

#include <QFileInfo>

namespace quillmere::ui {

SourceWatcher::SourceWatcher(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(1000);
    connect(&settle_, &QTimer::timeout, this, &SourceWatcher::Settled);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Look(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Look(); });
}

SourceWatcher::Signature SourceWatcher::SignatureOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return {};
    return {true, info.size(), info.lastModified()};
}

void SourceWatcher::Watch(const QStringList& files) {
    settle_.stop();
    seen_.clear();
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    QStringList folders;
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        seen_.insert(path, SignatureOf(path));
        // The folder too: a file replaced by a rename leaves the watcher's
        // list, and the folder is where its successor shows.
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder)) folders.push_back(folder);
    }
    if (!seen_.isEmpty()) watcher_.addPaths(seen_.keys());
    if (!folders.isEmpty()) watcher_.addPaths(folders);
}

void SourceWatcher::Look() {
    bool changed = false;
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
        const Signature now = SignatureOf(it.key());
        if (now == it.value()) continue;
        it.value() = now;
        changed = true;
        // A new file under the old name is a new one to watch.
        if (now.Exists && !watcher_.files().contains(it.key())) watcher_.addPath(it.key());
    }
    // Every change starts the wait again: the file must settle first.
    if (changed || settle_.isActive()) settle_.start();
}

}  // namespace quillmere::ui
