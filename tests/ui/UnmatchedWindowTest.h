#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The window that lists the responses whose key matched nobody: how it
// opens, that it follows the session through every command, and its sort.
class UnmatchedWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensFromTheMenuAndTheStatusLineWithoutBlocking();
    void followsLoadMergeAddAndStartOver();
    void suggestionsStandBesideTheirRows();
    void sortsByAHeadingRowNumbersAsNumbers();
    // Saves the main window and the unmatched window as one image when
    // QUILLMERE_UNMATCHED_SCREENSHOT names a file.
    void unmatchedScreenshot();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
