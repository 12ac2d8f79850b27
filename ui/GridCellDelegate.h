#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace quillmere::ui {

// Paints every cell of a tally grid the same way, whatever its state: no
// selection highlight, no focus rectangle. The heading row is painted by
// HeadingRowHeader through PaintCell. A cell whose text is cut shows the
// whole text as its tool tip.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // One cell: the rectangle filled with the background colour, then the
    // text in 10-point (13-pixel) interface text in the text colour, on one
    // line (line breaks are shown as spaces), vertically centred, clipped at
    // the rectangle without an ellipsis. Centred horizontally when centred is
    // set, else starting at the rectangle's left edge with no margin.
    static void PaintCell(QPainter* painter, const QRect& rect, const QString& text, bool centred,
                          const QPalette& palette);

    // The cells' text font.
    static QFont CellFont();

    // The tool tip of a cell of that width: the whole text when PaintCell
    // cuts it (or shows its line breaks as spaces), else none.
    static QString CutTextToolTip(const QString& text, int width);

    // Shows CutTextToolTip at the event's place, or hides a tool tip shown.
    static void ShowCutTextToolTip(const QHelpEvent& event, const QString& text, int width, QWidget* widget);
};

}  // namespace quillmere::ui
