#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace quillmere::ui {

// Paints every cell of a tally grid the same way, whatever its state: no
// selection highlight, no focus rectangle. The heading row is painted by
// HeadingRowHeader through PaintCell.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // One cell: the rectangle filled with the background colour, then the
    // text in 10-point (13-pixel) interface text in the text colour, on one
    // line (line breaks are shown as spaces), vertically centred, clipped at
    // the rectangle without an ellipsis. Centred horizontally when centred is
    // set, else starting at the rectangle's left edge with no margin.
    static void PaintCell(QPainter* painter, const QRect& rect, const QString& text, bool centred,
                          const QPalette& palette);

    // The cells' text font.
    static QFont CellFont();
};

}  // namespace quillmere::ui
