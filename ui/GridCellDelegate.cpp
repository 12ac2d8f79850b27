#include "GridCellDelegate.h"

#include <QPainter>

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
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->fillRect(rect, palette.color(QPalette::Active, QPalette::Base));
    painter->setFont(CellFont());
    painter->setPen(palette.color(QPalette::Active, QPalette::Text));
    const int flags = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(rect, flags, text);
    painter->restore();
}

QFont GridCellDelegate::CellFont() {
    static const QFont font = UiFont(13);
    return font;
}

}  // namespace quillmere::ui
