#pragma once

#include <QString>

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

}  // namespace quillmere::ui
