#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The main window as the user meets it: start state, menu and its keys,
// layout, the busy label, the error box, saving, the about box, and the
// place it comes back to.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DropPlatformNoise(); }
    void init();
    void cleanup();
    void startState();
    void menu();
    void layoutGrids_data();
    void layoutGrids();
    void busyLabel();
    void exceptionInHandlerShowsErrorBox();
    void saveWritesTheAllMembersTable();
    void saveFailureShowsErrorBoxNamingPath();
    void aboutBox();
    void exitCloses();
    void shortcutKeysDistinctAndWorking();
    void geometryRestoredWithinTheScreen_data();
    void geometryRestoredWithinTheScreen();
    // Saves the start window as an image when QUILLMERE_SCREENSHOT names a file.
    void startWindowScreenshot();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
