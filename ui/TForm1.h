#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "core/TallyFrontEnd.h"
#include "core/TallySession.h"

class QFileDialog;
class QMimeData;

namespace Ui {
class TForm1;
}

namespace quillmere::ui {

class TAboutBox;
class TallyTableModel;

// The main window: the menu, the view switch, the busy label and the two
// tally grids over the tables of its TallySession. Closing it ends the
// program; nothing is asked and nothing is written.
//
// It is the tally commands' front end: their messages and questions come up
// as message boxes over it. Workbooks come in through the two open commands
// and as files dropped on either grid.
class TForm1 : public QMainWindow, public TallyFrontEnd {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TallySession& Session() { return session_; }

    // The busy label: shown, and painted at once, before a command waits for
    // a workbook; hidden again when the command is done with it.
    void ShowBusy() override;
    void HideBusy() override;

    // Tells both grids that the tables changed (texts, row or column
    // counts). The grids keep their scroll positions.
    void RefreshGrids();

    // Sizes both grids and their columns to the window's outer size H x W:
    // grid height H - 100, width W - 40, column 0 50 pixels wide, every other
    // column (width - 80) / (column count - 1). Sizes below 0 are taken as 0.
    void LayoutGrids() override;

    // The plain message dialog: no icon, one OK button, captioned with the
    // application's title.
    void ShowMessage(const Text& text) override;
    // A message box captioned "確認", no icon. Closed without a choice it
    // answers Cancel (or No).
    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Drops on the grids.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    void ExitClick();
    void AboutClick();
    void SaveClick();
    void F1OpenClick();
    void F2OpenClick();
    // One drop on either grid: the first local file is classified, then
    // loaded as a roster or merged as responses.
    void DropFiles(const QMimeData& data);
    bool IsDropTarget(QObject* watched) const;
    void RadioButton1Click();
    void RadioButton2Click();
    void StringGrid1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void StringGrid2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void SortByColumn(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    std::unique_ptr<Ui::TForm1> ui_;
    TallySession session_;
    TallyTableModel* model1_;
    TallyTableModel* model2_;
    QFileDialog* OpenDialog1;
    QFileDialog* OpenDialog2;
    QFileDialog* SaveDialog1;
    TAboutBox* AboutBox;
    QString saveFileName_;  // the file chosen at the last save in this run
};

}  // namespace quillmere::ui
