#pragma once

#include <QStatusBar>
#include <optional>

#include "core/table/AnswerProgress.h"

class QLabel;

namespace quillmere::ui {

// The status line below the grids. Passing notes stand on the left for a
// few seconds (ShowNote); on the right, once a roster is loaded, the answer
// progress (object name AnswerProgress), the count of ids that several
// roster rows share when there are any (DuplicateIds) and, after a merge,
// the count of responses that matched nobody (UnmatchedCount), which opens
// their list when clicked.
class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kNoteMs = 5000;

    explicit StatusLine(QWidget* parent = nullptr);

    // Shows ProgressText(progress); nothing shows without a progress.
    void ShowProgress(const std::optional<AnswerProgress>& progress);
    // Shows UnmatchedText(count); nothing shows without a count.
    void ShowUnmatched(std::optional<int> count);
    // "重複ID D 件" for a count above 0; nothing otherwise.
    void ShowDuplicateIds(int count);
    // A note that goes again after kNoteMs; a later note replaces it.
    void ShowNote(const QString& text);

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
