#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// Responses of any layout through ほかの形式の回答を開く... and its key-column
// dialog, and rosters from CSV files: through the roster command, not by a
// drop.
class OtherSourcesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void proposedColumnConfirmed();
    void anotherColumnPicked();
    void cancelChangesNothing();
    void noMatchingColumnChangesNothing();
    void addingOrStartingOverAsksAsForAFormsExport_data();
    void addingOrStartingOverAsksAsForAFormsExport();
    void comesBackFromTheRecentFilesInItsRole();
    void csvRosterThroughTheOpenCommand_data();
    void csvRosterThroughTheOpenCommand();
    void droppedCsvIsStillRefused();

private:
    // Loads the example roster through 名簿を開く.
    void LoadExampleRoster();

    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
