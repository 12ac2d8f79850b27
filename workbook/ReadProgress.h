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

// Rows, cells or records a reader reads between two questions whether to
// stop: a large sheet takes seconds, and a stop ends it within a few
// thousand of them, while the question, a virtual call, is not asked for
// each.
inline constexpr int kStepsPerStopCheck = 1 << 14;

}  // namespace quillmere::workbook
