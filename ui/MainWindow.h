#pragma once

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/intake/InputKinds.h"
#include "core/intake/IntakeResult.h"
#include "core/messages/TallyFrontEnd.h"
#include "core/table/TallySession.h"

class QFileDialog;
class QMimeData;

namespace Ui {
class MainWindow;
}

namespace quillmere::ui {

class AboutBox;
class CommandWorker;
class GroupWindow;
class SourceWatcher;
class TableSaveDialog;
class TallyTableModel;
class UnmatchedWindow;
struct RecentFile;

// The main window: the menu, the view switch, the busy label and the two
// tally grids over the tables of its TallySession. Closing it ends the
// program; nothing is asked and nothing is written.
//
// It is the tally commands' front end: their messages and questions come up
// as message boxes over it, and the key column of a responses table of any
// layout is confirmed in a dialog. Workbooks come in through the open
// commands, as files dropped on either grid, from the recent files and from
// the command line (OpenStartFiles). The status line below the grids shows
// the answer progress, the count of responses that matched nobody and
// passing notes; the unmatched window lists those responses and follows the
// session.
//
// The window and its widgets keep the object names that tools and tests
// find them by: the window TForm1, the grids StringGrid1 (all members) and
// StringGrid2 (pending), the view switch RadioButton1 and RadioButton2, the
// busy label Label1, the menu commands F1Open, F2Open, Save, Exit and About,
// the dialogs OpenDialog1, OpenDialog2, SaveDialog1 and AboutBox. Added
// beside them: the status line StatusLine, the commands OpenOtherResponses
// (with its file dialog OtherResponsesDialog), CopyPendingIds and
// ShowUnmatched, the submenu RecentFiles, the key-column dialog
// KeyColumnDialog and the window UnmatchedWindow; the command ShowGroups
// and its window GroupWindow, the progress per group; for the results, the
// formula guard EscapeFormulas (checkable) and the command
// MailPendingMembers; in the status line, the progress of a long reading
// ReadProgress with its bar ReadProgressBar and its button CancelRead.
class MainWindow : public QMainWindow, public TallyFrontEnd {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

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
    void LayoutGrids();
    // The commands' word that the tables changed: the grids are laid out.
    void TablesChanged() override { LayoutGrids(); }

    // The language the window was started in (InterfaceLanguage).
    Language MessageLanguage() const override;

    // The plain message dialog: no icon, one OK button, captioned with the
    // application's title.
    void ShowMessage(const Text& text) override;
    // A message box captioned "確認", no icon. Closed without a choice it
    // answers Cancel (or No).
    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override;
    // The key-column dialog, modal over the window; nullopt when cancelled.
    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override;

    // Loads file as the roster or merges it as responses (of the forms
    // export's layout or of any layout), with frontEnd showing the command's
    // messages and questions (the window itself, or one that answers some of
    // them). Afterwards, also when the command throws, the status line and
    // the unmatched window show the session as it stands; a workbook that
    // was read goes first in the recent files. The status line notes a
    // workbook that did not open, with the reader's reason, and a merge in
    // which no response matched anybody. The workbook is read on the
    // worker thread (CommandWorker) while the window stays live; while
    // another command reads, the command is refused with a note (Declined).
    IntakeResult OpenWorkbook(WorkbookRole role, const QString& file, TallyFrontEnd& frontEnd);

    // 最新の内容に更新: the tally built again from the roster and the sources
    // on disk (RefreshTally), keeping the view, the order the user sorted
    // the tables in and the scroll positions. Sources that did not open are
    // named on the status line; a roster that did not open changes nothing.
    // False when there was nothing to refresh or the roster did not open.
    bool RefreshFromDisk();
    // How long a watched file must stay unchanged before the refresh.
    void SetWatchSettleTime(int ms);
    // How long a command reads before its progress shows (half a second).
    void SetProgressDelay(int ms);

signals:
    // The tally was built again from disk, by the command or by watching.
    void Refreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Drops on the grids.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True, with a note on the status line, while a command reads a
    // workbook: another command is refused then, never queued.
    bool RefusedWhileReading();
    // The menu commands. A file chosen in an open dialog goes to its command
    // whatever its sheets are: the command alone decides.
    void OpenRoster();
    void OpenResponses();
    void OpenOtherResponses();
    // Saves as the type chosen in the save dialog: the all-members table as
    // CSV (the formula guard as EscapeFormulas says), or the table of the
    // view shown as a workbook. After a Shift-JIS CSV that had characters
    // replaced, a message says how many.
    void SaveTable();
    // A watched file has settled: the refresh, unless a dialog is open or a
    // command runs, in which case it waits for the next chance.
    void RefreshWhenIdle();
    // True when path is one of the session's sources.
    bool IsSource(const std::filesystem::path& path) const;
    // Watches the roster and the sources while ファイルの変更を監視 is on.
    void WatchSources();
    // OpenWorkbook, with the note for the status line handed back instead
    // of shown (empty: none).
    IntakeResult TakeIn(WorkbookRole role, const QString& file, TallyFrontEnd& frontEnd, QString& note);
    // One drop on either grid: every local file is classified, then the
    // rosters are loaded and the responses merged, each in the order
    // dropped. The add or start-over question comes once, before the first
    // responses; later ones are added. A drop of one file keeps the message
    // for a refused name; in a drop of several, a file refused or not
    // opened is named on the status line and the others still go in.
    void DropFiles(const QMimeData& data);
    bool IsDropTarget(QObject* watched) const;
    // A recent workbook taken in again in its role; one that is gone is
    // taken out of the list instead, with a note.
    void OpenRecentFile(const RecentFile& file);
    // A recent session: the roster loaded and its sources merged in order,
    // each as it was read, without a question; a source gone is named on the
    // status line and the others go in.
    void OpenRecentSession(const RecentFile& entry);
    // The session as a recent entry: its roster and sources.
    RecentFile SessionEntry() const;
    // Copies the pending members' ids to the clipboard, one per line.
    void CopyPendingIds();
    // Opens mail drafts to the pending members' addresses (PendingMail),
    // saying so on the status line, or in a message when they took several
    // drafts or the mail program did not open.
    void MailPendingMembers();
    // The answer progress and the unmatched count on the status line, and
    // the unmatched window's rows and the group window, as the session stands.
    void UpdateStatusLine();
    // Puts the status line in the band between the grids' bottom and the
    // client area's: at its own height when the band has room, squeezed
    // into the band (down to nothing) when not, never over a grid.
    void PlaceStatusLine();
    // "開けませんでした: <file name>: <reason>".
    static QString NotOpenedText(const QString& file, const QString& reason);
    // The view switch: the pending table alone, or all members.
    void ShowPendingOnly(bool pendingOnly);
    // A mouse release at (x, y) in a grid's client coordinates: on the
    // heading row, each table is sorted by the column under the point in its
    // own grid.
    void SortByColumn(int x, int y);

    std::unique_ptr<Ui::MainWindow> ui_;
    TallySession session_;
    TallyTableModel* membersModel_;
    TallyTableModel* pendingModel_;
    QFileDialog* rosterDialog_;     // object name OpenDialog1
    QFileDialog* responsesDialog_;  // object name OpenDialog2
    QFileDialog* otherResponsesDialog_;
    TableSaveDialog* saveDialog_;  // object name SaveDialog1
    AboutBox* aboutBox_;
    UnmatchedWindow* unmatchedWindow_;
    GroupWindow* groupWindow_;
    SourceWatcher* watcher_;
    CommandWorker* worker_;  // runs the commands that read workbooks
    // The columns the user sorted each table by since the roster was loaded,
    // in order, so that a refresh can put the rows in the same order.
    std::vector<int> membersSortedBy_;
    std::vector<int> pendingSortedBy_;
    QString saveFileName_;  // the file chosen at the last save in this run
    // The widgets that take drops: each grid and its cell area. Compared by
    // address only, since events reach the filter while they are destroyed.
    std::vector<const QObject*> dropTargets_;
};

}  // namespace quillmere::ui
