/*
 * Draws grid cells from their text and the palette alone, and offers the full text as a tool tip
 * where the drawing loses some of it. Painting and measuring share CellFont, so the tool tip's
 * idea of what fits agrees with what is drawn. The static methods take plain text and a rectangle
 * or width, so they also serve cells that have no model index.
 */
#include "GridCellDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "UiFont.h"

namespace quillmere::ui {

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // Column 0 holds the answer counts, which are centred; the heading row
    // is not in the model's rows (see TallyTableModel).
    PaintCell(painter, option.rect, index.data(Qt::DisplayRole).toString(), index.column() == 0,
              option.palette);
}

void GridCellDelegate::PaintCell(QPainter* painter, const QRect& rect, const QString& text, bool centred,
                                 const QPalette& palette) {
    painter->save();
    // Intersecting keeps a clip the caller has already set; replacing it could let the text paint
    // outside that area.
    painter->setClipRect(rect, Qt::IntersectClip);
    // Naming the Active group keeps the colours the same when the window loses the focus.
    painter->fillRect(rect, palette.color(QPalette::Active, QPalette::Base));
    painter->setFont(CellFont());
    painter->setPen(palette.color(QPalette::Active, QPalette::Text));
    const int flags = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(rect, flags, text);
    painter->restore();
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Other kinds of help event, and places without a cell, keep the base class's handling.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    ShowCutTextToolTip(*event, index.data(Qt::DisplayRole).toString(), option.rect.width(), view);
    return true;
}

QString GridCellDelegate::CutTextToolTip(const QString& text, int width) {
    const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    // A text with breaks gets its tip even when it fits, since one line cannot show them.
    // Otherwise the width decides: 80 pixels of text in an 80-pixel cell gives no tip, 81 does.
    if (!breaks && QFontMetrics(CellFont()).horizontalAdvance(text) <= width) return {};
    return text;
}

void GridCellDelegate::ShowCutTextToolTip(const QHelpEvent& event, const QString& text, int width,
                                          QWidget* widget) {
    const QString tip = CutTextToolTip(text, width);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), tip, widget);
}

QFont GridCellDelegate::CellFont() {
    static const QFont font = UiFont(13);
    return font;
}

}  // namespace quillmere::ui
