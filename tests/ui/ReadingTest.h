#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The workbooks are read off the window's thread: the window stays live
// during a long merge, shows the rows read with a 中止 button, takes back a
// stopped command whole, refuses a second command meanwhile, and closes
// promptly when closed during a read.
class ReadingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theWindowStaysLiveWhileALargeExportIsMerged();
    void stoppingLeavesTheSessionAsBeforeTheCommand_data();
    void stoppingLeavesTheSessionAsBeforeTheCommand();
    void aSecondCommandIsRefusedWhileOneReads();
    void closingDuringAReadStopsItAndCloses();

private:
    // Loads the large roster and merges the small export.
    void LoadRosterAndSmallExport();

    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
    QString roster_, smallExport_, largeExport_;
};

}  // namespace quillmere::ui::test
