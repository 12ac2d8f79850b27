#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace quillmere::ui {

// How far a long reading has come, in the status line beside the notes:
// the rows read of the rows in the sheet's used range (a moving bar while
// the sheet is parsed and its rows are not known yet), and the button 中止
// that stops the reading. Object names: ReadProgress (this widget),
// ReadProgressBar and CancelRead.
class ReadProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ReadProgressBar(QWidget* parent = nullptr);

    // rows of total read; total 0 while not known.
    void ShowRows(int rows, int total);

signals:
    void CancelClicked();

private:
    QProgressBar* bar_;
    QPushButton* cancel_;
};

}  // namespace quillmere::ui
