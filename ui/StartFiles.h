#pragma once

#include <QStringList>

namespace quillmere::ui {

class MainWindow;

// Takes in the workbooks named on the command line, in order, as the user
// would with the window shown: the first loaded as the roster, each further
// one merged as responses and added to those merged before it (the question
// whether to add or start over is answered Yes without being shown). Every
// other message and question comes up as the commands show it.
//
// The first workbook that is not taken in (refused by its name, declined at
// a question, or did not open: the status line then says why) ends the
// start, and the files after it are left alone: what the window shows is
// then always the files up to it. An exception ends it the same way, after
// the error box; the window stays.
void OpenStartFiles(MainWindow& window, const QStringList& files);

}  // namespace quillmere::ui
