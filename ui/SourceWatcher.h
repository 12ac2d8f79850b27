#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace quillmere::ui {

// Watches the files a tally was built from and says when one of them has
// changed and then stayed unchanged for a while (a download still being
// written is not read half-way). A file replaced by a new one under the same
// name (a browser's download, an editor's save) counts as a change, as does
// a write in place; other files in the same folders do not.
class SourceWatcher : public QObject {
    Q_OBJECT
public:
    explicit SourceWatcher(QObject* parent = nullptr);

    // The files to watch from now on, each as it is now; none: stop.
    void Watch(const QStringList& files);
    // How long a file must stay unchanged (one second unless set).
    void SetSettleTime(int ms) { settle_.setInterval(ms); }
    // Says Settled again after the settle time: for a caller that could not
    // act on it yet.
    void Retry() { settle_.start(); }

signals:
    // A watched file changed and has stayed unchanged for the settle time.
    void Settled();

private:
    struct Signature {
        bool Exists = false;
        qint64 Size = 0;
        QDateTime Modified;
        bool operator==(const Signature&) const = default;
    };
    static Signature SignatureOf(const QString& file);
    // A path of the watcher changed: a watched file, or a folder holding one.
    void Look();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QHash<QString, Signature> seen_;  // each watched file as last seen
};

}  // namespace quillmere::ui
