#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/intake/CommandStopped.h"
#include "core/messages/ForwardingFrontEnd.h"
#include "core/table/TallySession.h"
#include "workbook/ReadProgress.h"

class QEventLoop;

namespace quillmere::ui {

class ReadProgressBar;

// Runs the window's commands that read workbooks on a thread of their own,
// so that the window repaints and answers while a large file is read.
//
// Run returns only when the command is done, as a direct call would, but
// the event loop runs meanwhile. The command's messages, questions and busy
// label come up on the window's thread, in the command's order, while the
// command waits for each answer: nothing is asked while it reads. After
// half a second the progress bar shows the rows read, with its 中止 button.
//
// Stopping (中止, or closing the window) ends the command at its next check
// with CommandStopped, which RunHandler passes over: the session stays as
// it was before the command. A window closed during a command closes once
// the command has stopped.
//
// Everything the two threads share goes through std::mutex or atomics, so
// that ThreadSanitizer sees every hand-over; the window's thread polls for
// the command's requests instead of being posted to.
class CommandWorker : public QObject, private workbook::ReadProgress {
    Q_OBJECT
public:
    static constexpr int kProgressDelayMs = 500;

    // window: the window whose closing stops a command; bar: shown in the
    // status line while a command runs longer than kProgressDelayMs.
    CommandWorker(QWidget& window, ReadProgressBar& bar);
    ~CommandWorker() override;

    // True while a command runs (Run has not returned yet).
    bool Running() const { return running_; }

    // Runs work on the worker thread with a front end that passes every
    // dialog and the busy label on to front on this thread. Rethrows the
    // exception that ended work; CommandStopped when it was stopped. Must not
    // be called while Running().
    void Run(TallyFrontEnd& front, const std::function<void(TallyFrontEnd&)>& work);

    // Runs work on a copy of session (made on the worker thread; session is
    // only read meanwhile and must not change) and moves the copy into
    // session when the command says that the tables changed (also when it
    // ends by an error, which leaves them as a direct call would); front
    // then hears it on this thread. A stopped command leaves session as it
    // was, also that of earlier commands under a KeepSessionOnStop.
    template <class Result>
    Result RunOnSession(TallySession& session, TallyFrontEnd& front,
                        const std::function<Result(TallySession&, TallyFrontEnd&)>& work);

    // How long a command runs before the progress shows; kProgressDelayMs
    // unless set.
    void SetProgressDelay(int ms) { progressDelayMs_ = ms; }

    // Asks the running command to stop; nothing when none runs.
    void RequestStop();

    // For a command of several readings: while it lives, a stop in any of
    // them puts back the session as it was before the first.
    class KeepSessionOnStop {
    public:
        KeepSessionOnStop(CommandWorker& worker, TallySession& session);
        ~KeepSessionOnStop();
        KeepSessionOnStop(const KeepSessionOnStop&) = delete;
        KeepSessionOnStop& operator=(const KeepSessionOnStop&) = delete;

    private:
        friend class CommandWorker;
        CommandWorker& worker_;
        TallySession& session_;
        std::optional<TallySession> before_;  // once a command has changed it
    };

    // The worker thread's side (WorkerFrontEnd): runs call on the window's
    // thread and waits for it. False, without calling, when the command has
    // been asked to stop and the call is not needed for the clean-up.
    bool OnWindowThread(const std::function<void()>& call, bool evenWhenStopped);

    workbook::ReadProgress& Progress() { return *this; }

signals:
    // A command ended because it was asked to stop (its Run then throws
    // CommandStopped).
    void Stopped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ReadProgress, for the command's row loops.
    void RowsRead(int rows, int total) override;
    bool StopRequested() const override;

    // On the window's thread: serves a waiting request, notices the end of
    // the command and keeps the progress bar up to date.
    void Poll();
    // The session swap after a command, and the stop's putting back.
    void Adopt(TallySession& session, TallySession&& copy);
    void PutBackAfterStop(TallySession& session, TallyFrontEnd& front);

    QWidget& window_;
    ReadProgressBar& bar_;
    QTimer poll_;
    QElapsedTimer started_;
    QEventLoop* loop_ = nullptr;
    int progressDelayMs_ = kProgressDelayMs;
    bool running_ = false;
    bool closeWhenDone_ = false;
    bool serving_ = false;  // a request runs (its dialog's own loop polls too)
    KeepSessionOnStop* keeper_ = nullptr;

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rows_{0};
    std::atomic<int> total_{0};

    std::mutex mutex_;
    std::condition_variable served_;
    const std::function<void()>* request_ = nullptr;  // guarded by mutex_
    bool requestEvenWhenStopped_ = false;             // guarded by mutex_
    bool requestServed_ = false;                      // guarded by mutex_
    std::exception_ptr requestError_;                 // guarded by mutex_
    bool workDone_ = false;                           // guarded by mutex_
};

template <class Result>
Result CommandWorker::RunOnSession(TallySession& session, TallyFrontEnd& front,
                                   const std::function<Result(TallySession&, TallyFrontEnd&)>& work) {
    std::optional<TallySession> copy;
    std::optional<Result> result;
    bool changed = false;
    // Reports the tables' change only to this side, which swaps the copy in
    // first and then tells front.
    class Changes : public ForwardingFrontEnd {
    public:
        Changes(TallyFrontEnd& next, bool& changed) : ForwardingFrontEnd(next), changed_(changed) {}
        void TablesChanged() override { changed_ = true; }

    private:
        bool& changed_;
    };
    const TallySession& source = session;
    try {
        Run(front, [&](TallyFrontEnd& workerFront) {
            copy.emplace(source.Copy());
            Changes changes(workerFront, changed);
            result.emplace(work(*copy, changes));
        });
    } catch (const CommandStopped&) {
        PutBackAfterStop(session, front);
        throw;
    } catch (...) {
        if (changed && copy) {
            Adopt(session, std::move(*copy));
            front.TablesChanged();
        }
        throw;
    }
    if (changed) {
        Adopt(session, std::move(*copy));
        front.TablesChanged();
    }
    return std::move(*result);
}

}  // namespace quillmere::ui
