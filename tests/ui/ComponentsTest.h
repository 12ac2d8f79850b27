#pragma once

#include <QObject>

namespace quillmere::ui::test {

// The window's components on their own: the error box text, the grid model, cell
// painting, locale forms and the translation.
class ComponentsTest : public QObject {
    Q_OBJECT
private slots:
    void errorBoxText_data();
    void errorBoxText();
    void modelFollowsTableChanges();
    void modelRefreshKeepsScrollPosition();
    void paintCell_data();
    void paintCell();
    void paintCellClipsAtItsEdge();
    void headingRowPaintedLikeCells();
    void windowsPicture_data();
    void windowsPicture();
    void systemTextLocale();
    void japaneseTranslation();
};

}  // namespace quillmere::ui::test
