/*
 * Three labels are made once, hidden, and stay as permanent widgets on the right; the Show methods
 * only set their text and visibility. Notes use the status bar's own message, which leaves
 * permanent widgets uncovered.
 */
#include "StatusLine.h"

#include <QLabel>

#include "InterfaceLanguage.h"
#include "ToQString.h"
#include "core/messages/Messages.h"

namespace quillmere::ui {

StatusLine::StatusLine(QWidget* parent)
    : QStatusBar(parent),
      progress_(new QLabel(this)),
      unmatched_(new QLabel(this)),
      duplicates_(new QLabel(this)) {
    // It does not sit in the window's corner at every size: no grip.
    setSizeGripEnabled(false);
    progress_->setObjectName(QStringLiteral("AnswerProgress"));
    unmatched_->setObjectName(QStringLiteral("UnmatchedCount"));
    duplicates_->setObjectName(QStringLiteral("DuplicateIds"));
    duplicates_->setToolTip(tr("同じIDの名簿の2行目以降には回答が入りません"));
    unmatched_->setTextFormat(Qt::RichText);
    unmatched_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    unmatched_->setToolTip(tr("照合できなかった回答の一覧を開きます"));
    // Permanent widgets stand in the order they are added: the duplicates on the left, the
    // progress at the right edge.
    addPermanentWidget(duplicates_);
    addPermanentWidget(unmatched_);
    addPermanentWidget(progress_);
    progress_->hide();
    unmatched_->hide();
    duplicates_->hide();
    // The link's target, which linkActivated carries, is dropped on the way to UnmatchedClicked.
    connect(unmatched_, &QLabel::linkActivated, this, &StatusLine::UnmatchedClicked);
}

void StatusLine::ShowProgress(const std::optional<AnswerProgress>& progress) {
    progress_->setVisible(progress.has_value());
    if (progress) progress_->setText(ProgressText(*progress));
}

void StatusLine::ShowUnmatched(std::optional<int> count) {
    // A count of 0 still shows, as the result of a merge that matched everyone; only a missing
    // count hides the label. ShowDuplicateIds, by contrast, hides at 0.
    unmatched_->setVisible(count.has_value());
    if (count) unmatched_->setText(QStringLiteral("<a href=\"unmatched\">%1</a>").arg(UnmatchedText(*count)));
}

void StatusLine::ShowDuplicateIds(int count) {
    duplicates_->setVisible(count > 0);
    if (count > 0) duplicates_->setText(ToQString(DuplicateIdsText(count, InterfaceLanguage())));
}

void StatusLine::ShowNote(const QString& text) {
    // Given no timeout, the message stays until it is cleared or replaced.
    showMessage(text);
    setToolTip(text);
}

void StatusLine::ClearNote() {
    clearMessage();
    setToolTip({});
}

QString ProgressText(const AnswerProgress& progress) {
    // The percentage comes in whole tenths and is split without floating point: 667 gives 66 and
    // 7, shown as 66.7%, and 5 gives 0.5%.
    const int tenths = progress.PercentTenths();
    return StatusLine::tr("回答済み %1 / %2 人（%3.%4%）")
        .arg(progress.Answered)
        .arg(progress.Members)
        .arg(tenths / 10)
        .arg(tenths % 10);
}

QString UnmatchedText(int count) { return ToQString(UnmatchedCountText(count, InterfaceLanguage())); }

}  // namespace quillmere::ui
