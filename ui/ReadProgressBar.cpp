/*
 * Lays out a progress bar and a stop button, and turns row counts into the bar's range, value and
 * text. A click on the button only leaves as CancelClicked; nothing here stops the reading itself.
 */
#include "ReadProgressBar.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace quillmere::ui {

ReadProgressBar::ReadProgressBar(QWidget* parent)
    : QWidget(parent), bar_(new QProgressBar(this)), cancel_(new QPushButton(tr("中止"), this)) {
    setObjectName(QStringLiteral("ReadProgress"));
    bar_->setObjectName(QStringLiteral("ReadProgressBar"));
    cancel_->setObjectName(QStringLiteral("CancelRead"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    layout->addWidget(cancel_);
    // No taller than a line of the status line's text, so that showing it
    // never moves the grids.
    const int height = fontMetrics().height() + 2;
    bar_->setFixedSize(160, height);
    cancel_->setFixedHeight(height);
    bar_->setTextVisible(true);
    connect(cancel_, &QPushButton::clicked, this, &ReadProgressBar::CancelClicked);
    ShowRows(0, 0);
}

void ReadProgressBar::ShowRows(int rows, int total) {
    if (total <= 0) {
        bar_->setRange(0, 0);
        return;
    }
    bar_->setRange(0, total);
    // QProgressBar ignores a value outside its range, so 120 rows of 100 would leave the bar at
    // its old place; capped, it reads 100 / 100.
    bar_->setValue(std::min(rows, total));
    bar_->setFormat(tr("%1 / %2 行").arg(std::min(rows, total)).arg(total));
}

}  // namespace quillmere::ui
