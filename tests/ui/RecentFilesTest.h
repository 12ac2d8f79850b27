#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The recent workbooks: kept in the settings by every way of taking one in,
// shown in the File menu, taken in again in their role; a missing one greyed
// and removed when chosen.
class RecentFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keptNewestFirstAndBounded();
    void loadsAndMergesAreRecordedWithTheirRole();
    void chosenFileComesInInItsRole();
    void sessionComesBackWhole();
    void missingFileIsGreyedAndRemovedWhenChosen();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
