/*
 * Shows a tally table as a grid of fixed row height and reports mouse releases in one coordinate
 * system. The constructor sets up the look and watches both the data area and the heading;
 * eventFilter maps their releases to a common origin and emits MouseUp. MouseToCell takes such a
 * point and resolves it against the scroll position and column sizes of that moment.
 */
#include "TallyGridView.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "GridCellDelegate.h"
#include "HeadingRowHeader.h"
#include "TallyTableModel.h"

namespace quillmere::ui {

namespace {
constexpr int kDefaultColWidth = 64;
}

TallyGridView::TallyGridView(QWidget* parent) : QTableView(parent) {
    // Comes first, because the default section size and the event filter below must reach this
    // header and not the one it replaces.
    setHorizontalHeader(new HeadingRowHeader(this));
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth + kGridLine);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(kRowHeight + kGridLine);
    // MouseToCell divides by a pitch of 25 pixels, so a row of any other height would put the rows
    // below it off.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    setItemDelegate(new GridCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // ScrollPosition reads the scroll bars as column and row indices; scrolling per pixel would
    // make them pixel offsets and break MouseToCell.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setSortingEnabled(false);

    // Releases are reported by the data area and the heading row alike.
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
}

void TallyGridView::SetTableModel(TallyTableModel* model) {
    // Kept for its concrete type; MouseToCell asks the view's model(), so both must be set
    // together.
    model_ = model;
    setModel(model);
}

int TallyGridView::ColWidths(int col) const {
    return std::max(horizontalHeader()->sectionSize(col) - kGridLine, 0);
}

void TallyGridView::SetColWidths(int col, int width) {
    horizontalHeader()->resizeSection(col, std::max(width, 0) + kGridLine);
}

QPoint TallyGridView::ScrollPosition() const {
    // Both directions scroll per item: the scroll bars count whole columns
    // and rows.
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint TallyGridView::MouseToCell(int x, int y) const {
    const QPoint none(-1, -1);
    const QAbstractItemModel* m = model();
    if (!m) return none;
    const QPoint scroll = ScrollPosition();

    int row = 0;
    const int rowPitch = kRowHeight + kGridLine;
    if (y >= HeadingRowHeader::kHeight) {
        // With data row 10 scrolled to the top, y = 60 gives 10 + (60 - 25) / 25 = 11, table row
        // 12.
        const int dataRow = scroll.y() + (y - HeadingRowHeader::kHeight) / rowPitch;
        if (dataRow >= m->rowCount()) return none;
        row = dataRow + 1;
    }

    if (x < 0) return none;
    int right = 0;
    for (int col = scroll.x(); col < m->columnCount(); ++col) {
        // Section sizes include the grid line, so the line counts as part of the column on its
        // left.
        right += horizontalHeader()->sectionSize(col);
        if (x < right) return {col, row};
    }
    return none;
}

bool TallyGridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == viewport() || watched == horizontalHeader()->viewport())) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint client = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint()) -
                              QPoint(frameWidth(), frameWidth());
        // Qt routes a release to the widget that saw the press, for every
        // button; only the left button captures the mouse here, so a right
        // or middle release off the view is not the view's.
        const QRect clientRect(0, 0, viewport()->width(), HeadingRowHeader::kHeight + viewport()->height());
        if (mouse->button() == Qt::LeftButton || clientRect.contains(client))
            emit MouseUp(mouse->button(), mouse->modifiers(), client.x(), client.y());
    }
    // Emitting does not consume the release: the base class still handles it.
    return QTableView::eventFilter(watched, event);
}

}  // namespace quillmere::ui
