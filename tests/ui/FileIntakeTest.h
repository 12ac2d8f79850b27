#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// Workbooks coming into the window: the two open commands with their file
// dialogs, files dropped on the grids, and the message boxes the tally
// commands raise there.
class FileIntakeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openCommandsAloneDecideTheKind();
    void cancelledDialogDoesNothing();
    void dropOnEitherGrid_data();
    void dropOnEitherGrid();
    void dropOfANonWorkbookName();
    void dialogsListNamesInAnyCase();
    void everyLocalFileOfADropIsTaken();
    void aDropAsksOnceBeforeItsFirstExport();
    void dropsElsewhereDoNothing();
    void pathOfAnyLengthAndScript();
    void questionClosedWithoutChoiceCountsAsNo();
    void countThatIsNotAnIntegerShowsTheErrorBox();
    void farAwayCellLoadsAndItsSaveIsRefused();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
