#pragma once

#include <QHeaderView>

namespace quillmere::ui {

// The heading row of a tally grid (table row 0), shown as the view's
// horizontal header so that it stays at the top while the rows scroll. It
// looks like a row of cells: 24 pixels plus a one-pixel grid line, painted
// like every other cell with centred text, and it cannot be clicked,
// resized or moved. A heading that is cut shows its whole text as a tool
// tip, as a cell does.
class HeadingRowHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int kHeight = 25;

    explicit HeadingRowHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QColor GridColor() const;
};

}  // namespace quillmere::ui
