/*
 * Passes the files one by one to the window's OpenWorkbook, with one front end for all of them and
 * inside a single RunHandler call, so the first failure ends the whole run.
 */
#include "StartFiles.h"

#include "AddingFrontEnd.h"
#include "ErrorBox.h"
#include "MainWindow.h"

namespace quillmere::ui {

void OpenStartFiles(MainWindow& window, const QStringList& files) {
    AddingFrontEnd frontEnd(window, true);
    RunHandler([&] {
        for (int i = 0; i < files.size(); ++i) {
            const WorkbookRole role = i == 0 ? WorkbookRole::Roster : WorkbookRole::Responses;
            if (window.OpenWorkbook(role, files[i], frontEnd).Status != IntakeStatus::Read) return;
        }
    });
}

}  // namespace quillmere::ui
