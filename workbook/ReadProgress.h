#pragma once

namespace quillmere::workbook {

// Word from a reading that takes a while, for whoever shows it: how many
// rows of how many have been read, and whether to stop early. It is called
// on the reading's thread, often; an implementation that another thread
// watches keeps its state in atomics and does nothing slow.
class ReadProgress {
public:
    virtual ~ReadProgress() = default;

    // rows of total have been read; total 0 while the count is not known
    // yet (the sheet is still being parsed).
    virtual void RowsRead(int rows, int total) = 0;

    // True once the reading should end: the reader stops at its next check
    // and what it has read so far is let go.
    virtual bool StopRequested() const = 0;
};

// Asks a reading's progress whether to stop, once every so many steps (rows,
// cells or records): a large sheet takes seconds, and a stop ends it within
// a few thousand steps, while the question, a virtual call, is not asked
// for each.
class StopQuestions {
public:
    static constexpr int kStepsPerQuestion = 1 << 14;

    // progress may be null: then nothing is asked and nothing stops.
    explicit StopQuestions(const ReadProgress* progress) : progress_(progress) {}

    // Counts one step; true when the question came due and was answered yes.
    bool Step() {
        if (!progress_ || ++steps_ < kStepsPerQuestion) return false;
        steps_ = 0;
        return progress_->StopRequested();
    }

private:
    const ReadProgress* progress_;
    int steps_ = 0;
};

}  // namespace quillmere::workbook
