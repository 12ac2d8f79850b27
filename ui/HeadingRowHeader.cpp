#include "HeadingRowHeader.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "GridCellDelegate.h"

namespace quillmere::ui {

HeadingRowHeader::HeadingRowHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedHeight(kHeight);
}

QSize HeadingRowHeader::sizeHint() const {
    // The table view asks only for the height; the base class would measure
    // every heading text to find it.
    return {length(), kHeight};
}

bool HeadingRowHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int logical = logicalIndexAt(help->pos());
    const QString text =
        logical >= 0 && model() ? model()->headerData(logical, Qt::Horizontal).toString() : QString();
    // The cell is one pixel narrower than its section, for the grid line.
    GridCellDelegate::ShowCutTextToolTip(*help, text, logical >= 0 ? sectionSize(logical) - 1 : 0,
                                         viewport());
    return true;
}

void HeadingRowHeader::paintEvent(QPaintEvent* event) {
    // The style's header look (buttons, the empty area past the last
    // section) is not wanted: the heading row is a row of plain cells.
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Active, QPalette::Base));
    if (count() == 0) return;
    int first = visualIndexAt(event->rect().left());
    int last = visualIndexAt(event->rect().right());
    if (first < 0) first = 0;
    if (last < 0) last = count() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int logical = logicalIndex(visual);
        const QRect rect(sectionViewportPosition(logical), 0, sectionSize(logical), viewport()->height());
        paintSection(&painter, rect, logical);
    }
}

void HeadingRowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    // The cell keeps 1 pixel to its right and below for the grid lines, as
    // the table view does for its cells.
    const QRect cell(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    if (cell.width() > 0 && cell.height() > 0)
        GridCellDelegate::PaintCell(painter, cell, text, true, palette());
    painter->save();
    painter->setPen(GridColor());
    painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter->restore();
}

QColor HeadingRowHeader::GridColor() const {
    // The colour the table view draws its own grid lines in.
    QStyleOptionViewItem option;
    option.initFrom(parentWidget() ? parentWidget() : this);
    const int hint = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, parentWidget());
    return QColor::fromRgba(static_cast<QRgb>(hint));
}

}  // namespace quillmere::ui
