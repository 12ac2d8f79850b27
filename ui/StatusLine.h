#pragma once

#include <QStatusBar>
#include <optional>

#include "core/table/AnswerProgress.h"

class QLabel;

namespace quillmere::ui {

// The status line below the grids. Notes stand on the left until the
// user's next command (ShowNote, ClearNote); on the right, once a roster is loaded, the answer
// progress (object name AnswerProgress), the count of ids that several
// roster rows share when there are any (DuplicateIds) and, after a merge,
// the count of responses that matched nobody (UnmatchedCount), which opens
// their list when clicked.
class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows ProgressText(progress); nothing shows without a progress.
    void ShowProgress(const std::optional<AnswerProgress>& progress);
    // Shows UnmatchedText(count); nothing shows without a count.
    void ShowUnmatched(std::optional<int> count);
    // "重複ID D 件" for a count above 0; nothing otherwise.
    void ShowDuplicateIds(int count);
    // A note that stands until ClearNote or a later note. Its whole text is
    // the status line's tool tip meanwhile: a long one is cut at the
    // window's edge.
    void ShowNote(const QString& text);
    // Takes the note away, at the start of the user's next command.
    void ClearNote();

signals:
    void UnmatchedClicked();

private:
    QLabel* progress_;
    QLabel* unmatched_;  // a link: no taller than the text around it
    QLabel* duplicates_;
};

// "回答済み A / M 人（P%）", P with one decimal.
QString ProgressText(const AnswerProgress& progress);
// "未照合 U 件".
QString UnmatchedText(int count);

}  // namespace quillmere::ui
