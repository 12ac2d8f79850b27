#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The window of the answer progress per group: its chooser of the column,
// the table against the status line, the pending list with its copy, and
// how it follows the session.
class GroupWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithoutBlockingAndIsEmptyWithoutRoster();
    void chooserProposesAndRemembersTheColumn();
    void tableEndsInTheStatusLinesFigures();
    void selectedGroupListsItsPendingMembersAndCopiesTheirIds();
    void followsLoadMergeAddAndStartOver();
    // Saves the main window and the group window as one image when
    // QUILLMERE_GROUPS_SCREENSHOT names a file.
    void groupsScreenshot();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
