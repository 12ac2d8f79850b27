#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The status line below the grids: where it sits at any window size, the
// answer progress after every command, its notes, and the copy of the
// pending members' ids.
class StatusLineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void neverCoversAGrid_data();
    void neverCoversAGrid();
    void progressAfterLoadMergeAddAndStartOver();
    void duplicateIdsAndAMergeThatMatchedNobody();
    void dropThatDidNotOpenIsNotedWithoutADialog();
    void copyPendingIds();
    void failedOpenSaysWhyUntilTheNextCommand();
    // Saves the window with the examples taken in as an image when
    // QUILLMERE_STATUS_SCREENSHOT names a file.
    void statusLineScreenshot();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
