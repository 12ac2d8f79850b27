#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quillmere::ui {

// The application's title: the executable's file name without its extension.
// It captions the error box and the plain message dialog.
QString ApplicationTitle();

// The text the error box shows for an exception's message (UTF-8): the
// message with "." appended when its last character sorts above "." (so
// "abc" gets one, while "abc." and "end!" stay as they are). An empty message
// stays empty.
QString ErrorBoxText(const char* what);

// Shows the error box: a critical message box captioned with the
// application's title, the text and an OK button. Returns when it is closed.
void ShowErrorBox(const QString& text);

// Runs an event handler; an exception that escapes it is shown in the error
// box (one not derived from std::exception with an empty text) and goes no
// further; a command the user stopped (CommandStopped) ends silently. Handlers run through this so that
// exceptions never unwind through Qt's own frames, which would skip their clean-up; the application's
// notify() catches whatever escapes elsewhere in the same way.
void RunHandler(const std::function<void()>& handler);

}  // namespace quillmere::ui
