#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// The main window as the user meets it: start state, menu, layout, the busy
// label, the error box, saving and the about box.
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
    // Saves the start window as an image when QUILLMERE_SCREENSHOT names a file.
    void startWindowScreenshot();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
