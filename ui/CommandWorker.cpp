#include "CommandWorker.h"

#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "ReadProgressBar.h"
#include "WorkerFrontEnd.h"

namespace quillmere::ui {

namespace {

// Often enough that an answer or the end of a command is taken up at once,
// seldom enough to cost nothing while the window is idle in a command.
constexpr int kPollMs = 10;

}  // namespace

CommandWorker::CommandWorker(QWidget& window, ReadProgressBar& bar)
    : QObject(&window), window_(window), bar_(bar) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    connect(&bar_, &ReadProgressBar::CancelClicked, this, [this] { RequestStop(); });
    bar_.hide();
    window_.installEventFilter(this);
}

CommandWorker::~CommandWorker() {
    // Only reached with a command running when the window goes without
    // closing: the command is stopped and waited for, its requests skipped.
    if (thread_.joinable()) {
        RequestStop();
        while (true) {
            Poll();
            {
                const std::lock_guard lock(mutex_);
                if (workDone_) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        thread_.join();
    }
}

void CommandWorker::RequestStop() {
    if (running_) stop_ = true;
}

void CommandWorker::RowsRead(int rows, int total) {
    rows_.store(rows, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
}

bool CommandWorker::StopRequested() const { return stop_.load(); }

bool CommandWorker::OnWindowThread(const std::function<void()>& call, bool evenWhenStopped) {
    if (stop_ && !evenWhenStopped) return false;
    std::unique_lock lock(mutex_);
    request_ = &call;
    requestEvenWhenStopped_ = evenWhenStopped;
    requestServed_ = false;
    requestError_ = nullptr;
    served_.wait(lock, [this] { return requestServed_; });
    request_ = nullptr;
    if (requestError_) std::rethrow_exception(std::exchange(requestError_, nullptr));
    // A question answered after the stop was asked for must not lead on.
    return evenWhenStopped || !stop_;
}

void CommandWorker::Poll() {
    if (serving_) return;  // a request's dialog polls from its own loop
    const std::function<void()>* request = nullptr;
    bool evenWhenStopped = false;
    bool done = false;
    {
        const std::lock_guard lock(mutex_);
        if (!requestServed_) request = request_;
        evenWhenStopped = requestEvenWhenStopped_;
        done = workDone_;
    }
    if (request) {
        std::exception_ptr error;
        // A question comes up only while the command goes on, also when it
        // was asked just before the stop; the busy label is followed always.
        serving_ = true;
        try {
            if (evenWhenStopped || !stop_) (*request)();
        } catch (...) {
            error = std::current_exception();
        }
        serving_ = false;
        {
            const std::lock_guard lock(mutex_);
            requestServed_ = true;
            requestError_ = error;
        }
        served_.notify_one();
    }
    if (running_ && started_.isValid() && started_.elapsed() >= progressDelayMs_) {
        bar_.ShowRows(rows_.load(std::memory_order_relaxed), total_.load(std::memory_order_relaxed));
        bar_.show();
    }
    if (done && loop_) loop_->quit();
}

void CommandWorker::Run(TallyFrontEnd& front, const std::function<void(TallyFrontEnd&)>& work) {
    // The window refuses a second command before it gets here.
    if (running_) throw std::logic_error("a command is already reading a workbook");
    running_ = true;
    stop_ = false;
    rows_ = 0;
    total_ = 0;
    {
        const std::lock_guard lock(mutex_);
        workDone_ = false;
        request_ = nullptr;
        requestServed_ = false;
    }
    WorkerFrontEnd workerFront(*this, front, front.MessageLanguage());
    std::exception_ptr error;
    thread_ = std::thread([this, &work, &workerFront, &error] {
        try {
            work(workerFront);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        workDone_ = true;
    });
    started_.start();
    poll_.start();
    QEventLoop loop;
    loop_ = &loop;
    bool loopEnded = false;
    while (true) {
        {
            const std::lock_guard lock(mutex_);
            if (workDone_) break;
        }
        if (!loopEnded) {
            loop.exec();  // Poll ends it once the command is done
            const std::lock_guard lock(mutex_);
            loopEnded = !workDone_;
            continue;
        }
        // Something else ended the loop: the application is quitting, which
        // ends every loop and lets none run again. The command is stopped
        // and waited for here, its busy label still followed.
        RequestStop();
        Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    loop_ = nullptr;
    poll_.stop();
    thread_.join();
    started_.invalidate();
    bar_.hide();
    running_ = false;
    const bool stopped = stop_.exchange(false);
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QTimer::singleShot(0, &window_, [this] { window_.close(); });
    }
    if (stopped) emit Stopped();
    if (error) std::rethrow_exception(error);
    // A stop asked for after the command's last check still takes back the
    // whole command, and ends the commands that would follow it.
    if (stopped) throw CommandStopped();
}

bool CommandWorker::eventFilter(QObject* watched, QEvent* event) {
    // Closing the window stops the command; the window closes once it has.
    if (watched == &window_ && event->type() == QEvent::Close && running_) {
        RequestStop();
        closeWhenDone_ = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CommandWorker::Adopt(TallySession& session, TallySession&& copy) {
    if (keeper_ && &keeper_->session_ == &session && !keeper_->before_)
        keeper_->before_.emplace(std::move(session));
    session = std::move(copy);
}

void CommandWorker::PutBackAfterStop(TallySession& session, TallyFrontEnd& front) {
    if (!keeper_ || &keeper_->session_ != &session || !keeper_->before_) return;
    session = std::move(*keeper_->before_);
    keeper_->before_.reset();
    front.TablesChanged();
}

CommandWorker::KeepSessionOnStop::KeepSessionOnStop(CommandWorker& worker, TallySession& session)
    : worker_(worker), session_(session) {
    // The outermost command decides what a stop goes back to.
    if (!worker_.keeper_) worker_.keeper_ = this;
}

CommandWorker::KeepSessionOnStop::~KeepSessionOnStop() {
    if (worker_.keeper_ == this) worker_.keeper_ = nullptr;
}

}  // namespace quillmere::ui
