#pragma once

#include <QObject>
#include <memory>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"

namespace quillmere::ui {
class TallyGridView;
}

namespace quillmere::ui::test {

// The grids of the real window: mapping points to cells, sorting on a
// release over the heading row, the view switch, and the tool tip of a
// text that is cut.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DropPlatformNoise(); }
    void init();
    void cleanup();
    void mouseToCell_data();
    void mouseToCell();
    void releaseSortsBothTables_data();
    void releaseSortsBothTables();
    void hiddenViewMapsByItsOwnScroll();
    void viewSwitchKeepsScrollPositions();
    void headingOnlyTableStaysFixedAndSorts();
    void cutTextToolTip_data();
    void cutTextToolTip();

private:
    TallyGridView* Grid(int n) const;
    void ScrollHidden2(int firstCol);

    std::unique_ptr<MainWindow> window_;
};

}  // namespace quillmere::ui::test
