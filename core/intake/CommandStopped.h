#pragma once

#include <exception>

#include "workbook/ReadProgress.h"

namespace quillmere {

// Ends a command whose front end asked it to stop (ReadProgress): the one
// that started it drops whatever the command had changed, so nothing of it
// is shown. Not a std::runtime_error, so that no handler takes it for an
// error to report.
class CommandStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the command was stopped"; }
};

// Throws CommandStopped when progress (which may be null) asks to stop.
inline void StopIfRequested(const workbook::ReadProgress* progress) {
    if (progress && progress->StopRequested()) throw CommandStopped();
}

// The row loops' word to a ReadProgress: every few rows the count read so
// far, and the stop, so that a long loop neither floods its watcher nor
// runs on after the user cancelled.
class RowProgress {
public:
    RowProgress(workbook::ReadProgress* progress, int total) : progress_(progress), total_(total) {
        Report(0);
    }

    // Row `done` of the total is about to be read (from 0).
    void At(int done) {
        if (progress_ && (done & (kEvery - 1)) == 0) Report(done);
    }
    void Finish() { Report(total_); }

private:
    static constexpr int kEvery = 256;

    void Report(int done) {
        if (!progress_) return;
        progress_->RowsRead(done, total_);
        StopIfRequested(progress_);
    }

    workbook::ReadProgress* progress_;
    int total_;
};

}  // namespace quillmere
