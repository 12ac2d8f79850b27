#pragma once

#include <QPoint>
#include <QTableView>

namespace quillmere::ui {

class TallyTableModel;

// A table view of one tally table: the heading row fixed at the top (the
// header), no fixed column, rows 24 pixels plus a one-pixel grid line, every
// cell painted by GridCellDelegate, nothing editable or selectable.
//
// Client coordinates are the view's own, with the origin at the top-left
// corner inside its border: the heading row spans y 0 to 24.
class TallyGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kGridLine = 1;

    explicit TallyGridView(QWidget* parent = nullptr);

    void SetTableModel(TallyTableModel* model);
    TallyTableModel* TableModel() const { return model_; }

    // Column widths without the grid line; a negative width is taken as 0.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);

    // The table cell (column, row) under a point in client coordinates, rows
    // counted in the table (row 0 the heading); (-1, -1) on no cell.
    // y < 25 is the heading row, points above the view included. Data rows
    // follow from y = 25 with the first row scrolled into view, 25 pixels
    // each; columns from x = 0 with the first column scrolled into view, each
    // its width plus one. A point right of the visible part may still reach a
    // column scrolled out of view.
    QPoint MouseToCell(int x, int y) const;

    // The scroll position as (first column, first data row) scrolled into view.
    QPoint ScrollPosition() const;

signals:
    // A mouse button was released over the view (or, after a left press in
    // it, anywhere), at (x, y) in client coordinates.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TallyTableModel* model_ = nullptr;
};

}  // namespace quillmere::ui
