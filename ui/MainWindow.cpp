/*
 * Runs the main window of the tally: menu commands, dropped files and changes of watched files
 * become reads that CommandWorker carries out for session_. TakeIn reads one file, remembers it in
 * the recent list and leaves the text of a failure to its caller, which shows it alone or joined
 * with others. session_ is the shared state behind both grids, the status line, the group window
 * and the save and copy commands; UpdateStatusLine brings the parts around the grids up to date
 * after it changed. RefusedWhileReading keeps a second command from starting while one is still
 * reading.
 */
#include "MainWindow.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QTime>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "AboutBox.h"
#include "AddingFrontEnd.h"
#include "CommandWorker.h"
#include "ErrorBox.h"
#include "GroupWindow.h"
#include "InterfaceLanguage.h"
#include "KeyColumnDialog.h"
#include "LanguageMenu.h"
#include "PendingMail.h"
#include "ProgramIcon.h"
#include "ReadProgressBar.h"
#include "RecentFilesMenu.h"
#include "SourceWatcher.h"
#include "StatusLine.h"
#include "SystemTextLocale.h"
#include "TableSaveDialog.h"
#include "TallyGridView.h"
#include "TallyTableModel.h"
#include "ToQString.h"
#include "UiFont.h"
#include "UnmatchedWindow.h"
#include "core/export/CsvExport.h"
#include "core/export/OutputSizeLimit.h"
#include "core/export/ReplacedCharacters.h"
#include "core/export/XlsxExport.h"
#include "core/intake/ClassifyWorkbook.h"
#include "core/intake/CommandStopped.h"
#include "core/intake/IntakeFile.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/intake/RefreshTally.h"
#include "core/keys/MemberIds.h"
#include "core/messages/Messages.h"
#include "core/table/AnswerProgress.h"
#include "core/table/ColumnSort.h"
#include "ui_MainWindow.h"

namespace quillmere::ui {

namespace {

// The opening size of the area below the menu bar. resize sets the window without its frame but
// with the menu bar, so the constructor adds the menu bar's preferred height to kClientHeight.
constexpr int kClientWidth = 563;
constexpr int kClientHeight = 260;

// The settings are read back under these keys with false as the default, so renaming a key
// silently turns the user's stored choice off.
const QString kEscapeFormulasKey = QStringLiteral("Save/EscapeFormulas");
const QString kWatchFilesKey = QStringLiteral("Refresh/WatchFiles");

// Why the workbook of a command's result did not open, in the user's words.
template <typename Result>
QString ReasonNotOpened(const Result& result, Language language) {
    return ToQString(NotOpenedReason(result.Failure, result.FailureDetail, language));
}

// The name filter of the open dialog of kind: "Excel (*.xlsx *.xls);;CSV (*.csv *.tsv *.txt)".
QString NameFilterOf(const InputKind& kind) {
    QStringList choices;
    for (const FileFilter& filter : FileFiltersOf(kind)) {
        QStringList patterns;
        for (std::string_view extension : filter.Extensions)
            patterns.push_back(QLatin1Char('*') + QLatin1String(extension.data(), extension.size()));
        choices.push_back(
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.Label), patterns.join(' ')));
    }
    return choices.join(QStringLiteral(";;"));
}

// Builds a dialog that belongs to parent and is used again each time its command runs. The role
// decides only the name filter; the caller still passes the role on when it opens the chosen file.
QFileDialog* MakeOpenDialog(QWidget* parent, const char* name, WorkbookRole role) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(NameFilterOf(InputKindOf(role)));
    // Qt's own dialog: it speaks the loaded Japanese translation everywhere.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

// The local files of a drop in their order, whole paths whatever their
// length.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile());
    return files;
}

// Paths go to the core from their UTF-16 form, never through the local
// 8-bit code page: on Windows the name itself, elsewhere its UTF-8 bytes.
std::filesystem::path NativePath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

// The order of the steps matters: setupUi creates the widgets the rest refers to, the grids get
// their models before the first RefreshGrids, and the watcher, the unmatched window and the group
// window must exist before UpdateStatusLine near the end, which calls into them.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      membersModel_(new TallyTableModel(session_.Members, this)),
      pendingModel_(new TallyTableModel(session_.Pending, this)) {
    ui_->setupUi(this);
    setWindowIcon(ProgramIcon());
    ui_->MainMenu1->insertMenu(ui_->H1->menuAction(), new LanguageMenu(this));

    // Fonts by pixel height, as laid out: 11 for the window, 13 for the
    // controls; the menu keeps the platform's menu font.
    setFont(UiFont(11));
    ui_->MainMenu1->setFont(QApplication::font(ui_->MainMenu1));
    for (QWidget* control : std::initializer_list<QWidget*>{ui_->Label1, ui_->StringGrid1, ui_->StringGrid2,
                                                            ui_->RadioButton1, ui_->RadioButton2})
        control->setFont(UiFont(13));
    // The busy label takes the width of its text, wider than the 212 pixels
    // it was laid out with once the Japanese glyphs come from a CJK face.
    ui_->Label1->adjustSize();

    ui_->StringGrid1->SetTableModel(membersModel_);
    ui_->StringGrid2->SetTableModel(pendingModel_);

    rosterDialog_ = MakeOpenDialog(this, "OpenDialog1", WorkbookRole::Roster);
    responsesDialog_ = MakeOpenDialog(this, "OpenDialog2", WorkbookRole::Responses);
    otherResponsesDialog_ = MakeOpenDialog(this, "OtherResponsesDialog", WorkbookRole::AnyLayoutResponses);
    saveDialog_ = new TableSaveDialog(this);
    // The formula guard stays as the user left it, from one run to the next.
    ui_->EscapeFormulas->setChecked(QSettings().value(kEscapeFormulasKey, false).toBool());
    // Connected after the stored state is set, so that restoring it does not write it straight
    // back.
    connect(ui_->EscapeFormulas, &QAction::toggled, this,
            [](bool on) { QSettings().setValue(kEscapeFormulasKey, on); });

    aboutBox_ = new AboutBox(this);
    // The workbooks are read on a thread of their own, with the progress and
    // its 中止 button at the right of the status line.
    auto* readProgress = new ReadProgressBar(ui_->StatusLine);
    ui_->StatusLine->addPermanentWidget(readProgress);
    worker_ = new CommandWorker(*this, *readProgress);
    connect(worker_, &CommandWorker::Stopped, this,
            [this] { ui_->StatusLine->ShowNote(tr("読み込みを中止しました")); });
    unmatchedWindow_ = new UnmatchedWindow(this);
    groupWindow_ = new GroupWindow(session_, this);

    // Every handler runs guarded: an exception ends up in the error box.
    // A command's start takes the last one's note away.
    const auto guarded = [this](auto handler) {
        // The handler is copied into the returned lambda, because the connection outlives this
        // constructor's local variables.
        return [this, handler] {
            ui_->StatusLine->ClearNote();
            RunHandler(handler);
        };
    };
    connect(ui_->Exit, &QAction::triggered, this, guarded([this] { close(); }));
    connect(ui_->About, &QAction::triggered, this, guarded([this] { aboutBox_->exec(); }));
    connect(ui_->Save, &QAction::triggered, this, guarded([this] { SaveTable(); }));
    connect(ui_->F1Open, &QAction::triggered, this, guarded([this] { OpenRoster(); }));
    connect(ui_->F2Open, &QAction::triggered, this, guarded([this] { OpenResponses(); }));
    connect(ui_->OpenOtherResponses, &QAction::triggered, this, guarded([this] { OpenOtherResponses(); }));
    connect(ui_->CopyPendingIds, &QAction::triggered, this, guarded([this] { CopyPendingIds(); }));
    watcher_ = new SourceWatcher(this);
    connect(watcher_, &SourceWatcher::Settled, this, guarded([this] { RefreshWhenIdle(); }));
    connect(ui_->Refresh, &QAction::triggered, this, guarded([this] { RefreshFromDisk(); }));
    ui_->WatchFiles->setChecked(QSettings().value(kWatchFilesKey, false).toBool());
    // A toggle by the user is stored and changes the watched list at once. The restored state
    // above needs no call here, since UpdateStatusLine at the end of the constructor runs
    // WatchSources anyway.
    connect(ui_->WatchFiles, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(kWatchFilesKey, on);
        WatchSources();
    });
    connect(ui_->MailPendingMembers, &QAction::triggered, this, guarded([this] { MailPendingMembers(); }));
    // Whom the mail command reaches is looked up as the menu opens, not at
    // every change of the tables.
    connect(ui_->F1, &QMenu::aboutToShow, this,
            [this] { UpdatePendingMailAction(*ui_->MailPendingMembers, session_); });
    connect(ui_->ShowUnmatched, &QAction::triggered, this, guarded([this] { unmatchedWindow_->Present(); }));
    connect(ui_->ShowGroups, &QAction::triggered, this, guarded([this] { groupWindow_->Present(); }));
    connect(ui_->StatusLine, &StatusLine::UnmatchedClicked, this,
            guarded([this] { unmatchedWindow_->Present(); }));
    // The signal carries the chosen entry, which guarded cannot pass on, so its two steps are
    // written out here: clear the note, then run the handler. The entry is copied into the inner
    // lambda.
    connect(ui_->RecentFiles, &RecentFilesMenu::Chosen, this, [this](const RecentFile& file) {
        ui_->StatusLine->ClearNote();
        RunHandler([this, file] { OpenRecentFile(file); });
    });

    // Only the grids take dropped files: the view itself (its heading row
    // passes drops on to it) and its cell area.
    for (TallyGridView* grid : {ui_->StringGrid1, ui_->StringGrid2}) {
        // Both widgets are entered in dropTargets_, which eventFilter consults. The grids are
        // registered once more below for their size; Qt keeps one registration per filter object,
        // so an event still passes the filter once.
        for (QWidget* target : {static_cast<QWidget*>(grid), grid->viewport()}) {
            target->setAcceptDrops(true);
            target->installEventFilter(this);
            dropTargets_.push_back(target);
        }
    }
    // Switching the view makes both radio buttons emit toggled, one with false and one with true.
    // Acting only on true runs the switch once.
    connect(ui_->RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RunHandler([this] { ShowPendingOnly(false); });
    });
    connect(ui_->RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RunHandler([this] { ShowPendingOnly(true); });
    });
    // Any button, any modifiers: the place alone decides.
    for (TallyGridView* grid : {ui_->StringGrid1, ui_->StringGrid2}) {
        connect(grid, &TallyGridView::MouseUp, this,
                [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                    RunHandler([=, this] { SortByColumn(x, y); });
                });
    }

    // The status line follows the grids' and the client area's sizes.
    for (QWidget* watched :
         {ui_->ClientArea, static_cast<QWidget*>(ui_->StringGrid1), static_cast<QWidget*>(ui_->StringGrid2)})
        watched->installEventFilter(this);

    resize(kClientWidth, kClientHeight + ui_->MainMenu1->sizeHint().height());
    // The session is brought to its starting state before the grids and the status line read it
    // for the first time.
    session_.Reset(MessageLanguage());
    RefreshGrids();
    UpdateStatusLine();
    // Sets the command's first state, since the menu has not been opened yet.
    UpdatePendingMailAction(*ui_->MailPendingMembers, session_);
}

MainWindow::~MainWindow() {
    // The grids read the session's tables, which go before the base class
    // deletes its child widgets: the grids must go first.
    delete ui_->ClientArea;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutGrids();
}

void MainWindow::ShowBusy() {
    ui_->Label1->setVisible(true);
    // repaint draws the label before it returns. With update it would wait for the event loop, and
    // a command that keeps the main thread busy would end before the label appeared.
    // RefreshWhenIdle also takes the visible label as a sign that a command is running.
    ui_->Label1->repaint();
}

void MainWindow::HideBusy() { ui_->Label1->setVisible(false); }

void MainWindow::RefreshGrids() {
    membersModel_->Refresh();
    pendingModel_->Refresh();
}

void MainWindow::LayoutGrids() {
    RefreshGrids();  // the column counts below are the tables' current ones
    // The margins are taken from the outer frame, title bar and borders included. A frame of 603 x
    // 400 pixels gives grids of 563 x 300; a frame smaller than the margins gives 0 rather than a
    // negative size.
    const QRect frame = frameGeometry();
    const int gridHeight = std::max(frame.height() - 100, 0);
    const int gridWidth = std::max(frame.width() - 40, 0);
    for (TallyGridView* grid : {ui_->StringGrid1, ui_->StringGrid2}) grid->resize(grid->width(), gridHeight);
    for (TallyGridView* grid : {ui_->StringGrid1, ui_->StringGrid2}) {
        grid->resize(gridWidth, grid->height());
        const int colCount = grid->TableModel()->columnCount();
        // The count column keeps its 50 pixels unless its heading needs more
        // ("Responses" in English), so that the heading is never cut.
        const QString countHeading =
            grid->TableModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
        // The heading is measured in the grid's own font, and 8 pixels are added to its width. A
        // heading of 30 pixels keeps the column at 50, one of 60 makes it 68.
        const int countWidth = std::max(50, grid->fontMetrics().horizontalAdvance(countHeading) + 8);
        grid->SetColWidths(0, countWidth);
        // One column has no share to compute.
        if (colCount < 2) continue;
        // The other columns share the rest equally, less 30 pixels. With a grid width of 563, a
        // count column of 50 and 4 columns in all, each of the 3 gets (563 - 30 - 50) / 3 = 161.
        // The division drops a remainder, which stays unused at the right.
        const int share = (gridWidth - 30 - countWidth) / (colCount - 1);
        for (int col = 1; col < colCount; ++col) grid->SetColWidths(col, share);
    }
}

Language MainWindow::MessageLanguage() const { return InterfaceLanguage(); }

// Modal: the call returns only when the box is closed, so a command goes on after the user has
// seen the text.
void MainWindow::ShowMessage(const Text& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), ToQString(text), QMessageBox::Ok, this);
    box.exec();
}

// Asks in a modal box and translates the button back into a QuestionAnswer, so that callers need
// not know Qt's buttons.
QuestionAnswer MainWindow::Ask(const Text& text, QuestionButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, tr("確認"), ToQString(text), QMessageBox::NoButton, this);
    switch (buttons) {
        case QuestionButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case QuestionButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case QuestionButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Closing the box then counts as No.
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok:
            return QuestionAnswer::Ok;
        case QMessageBox::Yes:
            return QuestionAnswer::Yes;
        case QMessageBox::No:
            return QuestionAnswer::No;
        // A clicked Cancel has no case of its own and lands here, as does a box closed without a
        // known button. The answer then follows from the question: No for yes/no, Ok where Ok is
        // the only button, Cancel otherwise.
        default:
            return buttons == QuestionButtons::YesNo ? QuestionAnswer::No
                   : buttons == QuestionButtons::Ok  ? QuestionAnswer::Ok
                                                     : QuestionAnswer::Cancel;
    }
}

std::optional<int> MainWindow::ChooseKeyColumn(const KeyColumnChoice& choice) {
    return KeyColumnDialog::Ask(choice, this);
}

// Opens a single file: the note TakeIn leaves is shown at once. Callers with several files use
// TakeIn itself and join the notes, because each ShowNote call carries one text.
IntakeResult MainWindow::OpenWorkbook(WorkbookRole role, const QString& file, TallyFrontEnd& frontEnd) {
    QString note;
    const IntakeResult result = TakeIn(role, file, frontEnd, note);
    if (!note.isEmpty()) ui_->StatusLine->ShowNote(note);
    return result;
}

// Reads one roster or responses file into the session. The outcome comes back as the result, and a
// text for the user, if there is one, in note, which stays untouched otherwise. Only a file that
// was read gets into the recent list.
IntakeResult MainWindow::TakeIn(WorkbookRole role, const QString& file, TallyFrontEnd& frontEnd,
                                QString& note) {
    if (RefusedWhileReading()) return {IntakeStatus::Declined, {}};
    // Also after an exception: a start-over or the rows merged before it stay done.
    const auto updateStatus = qScopeGuard([this] { UpdateStatusLine(); });
    // The unmatched list names the file as the user sees it, whatever its bytes.
    const QString shown = QFileInfo(file).fileName();
    IntakeFile intake(NativePath(file), SystemTextLocale(), shown.toStdU16String());
    // Only a hint: the merge below still goes ahead. It must be tested before the merge, which can
    // add this very file to the sources.
    if (role != WorkbookRole::Roster && IsSource(intake.Path()))
        ui_->StatusLine->ShowNote(
            tr("このファイルはすでに取り込まれています。最新の内容にするには［最新の内容に更新］"
               "を使ってください。"));
    IntakeResult result;
    switch (role) {
        case WorkbookRole::Roster:
            // The work must use the session handed to the lambda, not session_: the command works
            // on a copy of the tables, and that copy is the one that will stand. The same holds
            // for the front end.
            result = worker_->RunOnSession<IntakeResult>(session_, frontEnd,
                                                         [&](TallySession& session, TallyFrontEnd& front) {
                                                             return LoadRoster(session, intake, front);
                                                         });
            break;
        case WorkbookRole::Responses:
        case WorkbookRole::AnyLayoutResponses: {
            // No key column is given here, even for a table of any layout. OpenRecentSession is
            // the caller that passes a column stored earlier.
            const ResponsesReading reading{role == WorkbookRole::Responses ? ResponsesLayoutKind::FormsExport
                                                                           : ResponsesLayoutKind::AnyLayout,
                                           std::nullopt};
            result = worker_->RunOnSession<IntakeResult>(
                session_, frontEnd, [&](TallySession& session, TallyFrontEnd& front) {
                    return MergeResponses(session, intake, front, reading);
                });
            break;
        }
        case WorkbookRole::Session:  // a roster and its sources: OpenRecentSession
            return {IntakeStatus::Declined, {}};
    }
    // A responses file adds two entries, the file itself and then the whole session. SessionEntry
    // reads session_.Sources, so it has to follow the merge.
    if (result.Status == IntakeStatus::Read) AddRecentFile({file, role, {}});
    if (result.Status == IntakeStatus::Read && role != WorkbookRole::Roster) AddRecentFile(SessionEntry());
    // A new roster: its rows in their own order.
    if (result.Status == IntakeStatus::Read && role == WorkbookRole::Roster) {
        // RefreshFromDisk sorts again by these columns. Left from the old roster, they would
        // reorder the new one by columns that may mean something else there.
        membersSortedBy_.clear();
        pendingSortedBy_.clear();
    }
    if (result.Status == IntakeStatus::DidNotOpen)
        note = NotOpenedText(file, ReasonNotOpened(result, MessageLanguage()));
    // The file was read and merged, but none of its rows belongs to a member of the roster. That
    // is no failure, yet the counts would not move, so the user is told why.
    if (result.Status == IntakeStatus::Read && role != WorkbookRole::Roster && result.Matched == 0)
        note = ToQString(NoMatchText(result.Unmatched, MessageLanguage()));
    return result;
}

// Returns true when the caller must give up; the note is already shown, so a bare return is
// enough. It is needed because the window still takes clicks, drops and timer events while the
// worker reads.
bool MainWindow::RefusedWhileReading() {
    if (!worker_->Running()) return false;
    ui_->StatusLine->ShowNote(tr("ファイルを読み込み中です。終わってから、もう一度どうぞ。"));
    return true;
}

void MainWindow::OpenRoster() {
    // Asked before the dialog opens, so that the user does not choose a file in vain.
    if (RefusedWhileReading()) return;
    if (rosterDialog_->exec() != QDialog::Accepted) return;
    const QStringList files = rosterDialog_->selectedFiles();
    if (files.isEmpty()) return;
    OpenWorkbook(WorkbookRole::Roster, files.front(), *this);
}

void MainWindow::OpenResponses() {
    if (RefusedWhileReading()) return;
    if (responsesDialog_->exec() != QDialog::Accepted) return;
    const QStringList files = responsesDialog_->selectedFiles();
    if (files.isEmpty()) return;
    OpenWorkbook(WorkbookRole::Responses, files.front(), *this);
}

void MainWindow::OpenOtherResponses() {
    if (RefusedWhileReading()) return;
    if (otherResponsesDialog_->exec() != QDialog::Accepted) return;
    const QStringList files = otherResponsesDialog_->selectedFiles();
    if (files.isEmpty()) return;
    OpenWorkbook(WorkbookRole::AnyLayoutResponses, files.front(), *this);
}

// Describes the session as it stands as one recent entry: the roster's path, then the sources in
// the order they were merged. The key column counts only for a table of any layout; a forms export
// stores 0, which OpenRecentSession does not read.
RecentFile MainWindow::SessionEntry() const {
    RecentFile entry{QString::fromStdU16String(session_.RosterPath.u16string()), WorkbookRole::Session, {}};
    for (const ResponsesSource& source : session_.Sources) {
        const bool anyLayout = source.Reading.Layout == ResponsesLayoutKind::AnyLayout;
        entry.Sources.push_back({QString::fromStdU16String(source.Path.u16string()), anyLayout,
                                 anyLayout ? source.Reading.KeyColumn.value_or(0) : 0});
    }
    return entry;
}

void MainWindow::OpenRecentSession(const RecentFile& entry) {
    // Nothing is asked: the user chose these files and their key columns.
    AddingFrontEnd adding(*this, true);
    // Makes the roster and its sources one step: a stop during any of them takes back the whole
    // session. It must be created before the roster is read.
    const CommandWorker::KeepSessionOnStop keep(*worker_, session_);
    QString note;
    // Without the roster the sources are not touched, as they would be merged into whatever
    // session was there before.
    if (TakeIn(WorkbookRole::Roster, entry.Path, adding, note).Status != IntakeStatus::Read) {
        if (!note.isEmpty()) ui_->StatusLine->ShowNote(note);
        return;
    }
    // The merges below bypass TakeIn and its status update, so the status line is renewed once,
    // when the method ends, also after an exception.
    const auto updateStatus = qScopeGuard([this] { UpdateStatusLine(); });
    QStringList notes;
    for (const RecentSource& source : entry.Sources) {
        IntakeFile file(NativePath(source.Path), SystemTextLocale(),
                        QFileInfo(source.Path).fileName().toStdU16String());
        ResponsesReading reading;
        // The stored column replaces the question for the key column. A forms export keeps the
        // default reading.
        if (source.AnyLayout) reading = {ResponsesLayoutKind::AnyLayout, source.KeyColumn};
        const IntakeResult result = worker_->RunOnSession<IntakeResult>(
            session_, adding, [&](TallySession& session, TallyFrontEnd& front) {
                return MergeResponses(session, file, front, reading);
            });
        // One source that does not open does not end the loop; its reason is kept and shown with
        // the others at the end.
        if (result.Status == IntakeStatus::DidNotOpen)
            notes.push_back(NotOpenedText(source.Path, ReasonNotOpened(result, MessageLanguage())));
    }
    // Built from the session and not from the chosen entry, so it lists the sources the session
    // now holds.
    if (!session_.Sources.empty()) AddRecentFile(SessionEntry());
    if (!notes.isEmpty()) ui_->StatusLine->ShowNote(notes.join(QStringLiteral(" / ")));
}

void MainWindow::OpenRecentFile(const RecentFile& file) {
    if (RefusedWhileReading()) return;
    // For a session entry the path is the roster's, so a missing roster drops the entry here,
    // while a missing source is left to OpenRecentSession.
    if (!QFileInfo::exists(file.Path)) {
        RemoveRecentFile(file.Path);
        ui_->StatusLine->ShowNote(tr("見つかりません: %1").arg(QFileInfo(file.Path).fileName()));
        return;
    }
    if (file.Role == WorkbookRole::Session) {
        OpenRecentSession(file);
        return;
    }
    OpenWorkbook(file.Role, file.Path, *this);
}

// Both values go into one arg call, which fills the places in a single pass: a file name that
// contains "%2" is not mistaken for the place of the reason.
QString MainWindow::NotOpenedText(const QString& file, const QString& reason) {
    return tr("開けませんでした: %1: %2").arg(QFileInfo(file).fileName(), reason);
}

bool MainWindow::IsDropTarget(QObject* watched) const {
    return std::find(dropTargets_.begin(), dropTargets_.end(), watched) != dropTargets_.end();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A resize is not used up here: a grid is also a drop target and goes on to the switch, whose
    // default passes the event to the base class.
    if (event->type() == QEvent::Resize &&
        (watched == ui_->ClientArea || watched == ui_->StringGrid1 || watched == ui_->StringGrid2))
        PlaceStatusLine();
    if (!IsDropTarget(watched)) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        // Both event types derive from QDropEvent, which makes the cast valid. Returning true
        // keeps the grid's own drag handling out, so the answer given here stands.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (LocalFiles(drag->mimeData()).isEmpty()) {
                drag->ignore();
            } else {
                // A copy is named explicitly, whatever the source proposed, so that it has no
                // reason to remove its files as after a move.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Qt keeps the mime data only for the time of the drop. DropFiles copies the paths out
            // of it before it starts the first read.
            const QMimeData* data = drop->mimeData();
            ui_->StatusLine->ClearNote();
            RunHandler([this, data] { DropFiles(*data); });
            return true;
        }
        default:
            return QMainWindow::eventFilter(watched, event);
    }
}

// Takes in a whole drop in two passes: first each file is classified without touching the session,
// then the rosters are loaded and after them the responses. Reasons collected on the way are
// joined with " / " into one note.
void MainWindow::DropFiles(const QMimeData& data) {
    // To the front: the window, or a window modal over it.
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = this;
    if (front->isVisible() && front->isEnabled()) {
        front->raise();
        front->activateWindow();
    }
    const QStringList files = LocalFiles(&data);
    if (files.isEmpty() || RefusedWhileReading()) return;
    // Stopped anywhere, the drop takes back every file it took in.
    const CommandWorker::KeepSessionOnStop keep(*worker_, session_);
    const bool several = files.size() > 1;
    QStringList notes;
    QStringList rosters;
    QStringList responses;
    for (const QString& file : files) {
        // One file refused by its name has the message of the open commands;
        // among several, the status line names it.
        if (several && !TakesFileName(DroppedFileKind(), NativePath(file))) {
            notes.push_back(
                NotOpenedText(file, ToQString(RefusedNameText(DroppedFileKind(), MessageLanguage()))));
            continue;
        }
        WorkbookClassification classified;
        const std::filesystem::path path = NativePath(file);
        const workbook::TextLocale locale = SystemTextLocale();
        // Run is used instead of RunOnSession because classifying changes no session. The result
        // is read right after the call, so the references the lambda captures stay valid while it
        // works.
        worker_->Run(*this,
                     [&](TallyFrontEnd& front) { classified = ClassifyWorkbook(path, front, locale); });
        switch (classified.Kind) {
            case WorkbookKind::Roster:
                rosters.push_back(file);
                break;
            case WorkbookKind::Responses:
                responses.push_back(file);
                break;
            case WorkbookKind::NotWorkbook:
                // A workbook that did not open gets no dialog, only its reason.
                if (!classified.ErrorMessage.empty())
                    notes.push_back(NotOpenedText(file, ReasonNotOpened(classified, MessageLanguage())));
                break;
        }
    }
    // Declared before anything is taken in, so the reasons collected so far are shown even if a
    // later file throws.
    const auto showNotes = qScopeGuard([&] {
        if (!notes.isEmpty()) ui_->StatusLine->ShowNote(notes.join(QStringLiteral(" / ")));
    });
    AddingFrontEnd frontEnd(*this, false);
    // Rosters go first whatever the order of the drop: with responses.xlsx dropped before
    // roster.xlsx, the roster is still loaded when the responses are merged.
    for (const QString& file : rosters) {
        QString note;
        TakeIn(WorkbookRole::Roster, file, frontEnd, note);
        if (!note.isEmpty()) notes.push_back(note);
    }
    for (const QString& file : responses) {
        QString note;
        TakeIn(WorkbookRole::Responses, file, frontEnd, note);
        frontEnd.Adding = true;  // the question was asked once, before the first
        if (!note.isEmpty()) notes.push_back(note);
    }
}

void MainWindow::SaveTable() {
    // Tested before the dialog, so that no name is asked for when the save is refused.
    if (RefuseOversizedCsv(session_.Members, *this)) return;
    const std::optional<SaveChoice> choice = saveDialog_->Ask(saveFileName_);
    if (!choice) return;
    // Kept at once, before anything is written, so the next save proposes this path even if
    // writing it fails with an exception.
    saveFileName_ = choice->Path;
    if (choice->Type == SaveType::Xlsx) {
        // The workbook is the table as the window shows it; the CSV stays
        // the all-members table, whatever the view.
        const bool pendingShown = ui_->RadioButton2->isChecked();
        SaveXlsxFile(pendingShown ? session_.Pending : session_.Members,
                     pendingShown ? TableSheet::Pending : TableSheet::Members, NativePath(choice->Path),
                     MessageLanguage());
        return;
    }
    // The count of characters the encoding could not hold. The file is written all the same; the
    // message only tells the user how to keep the original characters.
    const std::size_t replaced =
        SaveCsvFile(session_.Members, NativePath(choice->Path), MessageLanguage(),
                    choice->Type == SaveType::CsvUtf8 ? CsvEncoding::Utf8 : CsvEncoding::SystemCodePage,
                    ui_->EscapeFormulas->isChecked() ? FormulaGuard::Apostrophe : FormulaGuard::Off);
    if (replaced > 0)
        ShowMessage(ReplacedCharactersNote(replaced, MessageLanguage()) +
                    tr("元の文字を残すには CSV UTF-8 か Excel ブックで保存してください。").toStdU16String());
}

void MainWindow::CopyPendingIds() {
    QStringList ids;
    for (const Text& id : MemberIds(session_.Pending)) ids.push_back(ToQString(id));
    // With nobody pending the clipboard keeps what it held. Otherwise the ids are joined by line
    // breaks, with none after the last.
    if (ids.isEmpty()) {
        ui_->StatusLine->ShowNote(tr("コピーする未回答者のIDはありません"));
        return;
    }
    QGuiApplication::clipboard()->setText(ids.join(QLatin1Char('\n')));
    ui_->StatusLine->ShowNote(tr("未回答者のIDを %1 件コピーしました").arg(ids.size()));
}

void MainWindow::MailPendingMembers() {
    const PendingMail mail = ComposePendingMail(session_);
    // The order of the tests matters: without an address there is nothing to open, so Opened says
    // nothing yet, and the number of drafts is of interest only once opening worked. 300 addresses
    // in 3 drafts give the message box, 20 in one draft only a note.
    if (mail.Addresses == 0) {
        ui_->StatusLine->ShowNote(tr("メールアドレスのある未回答者はいません"));
    } else if (!mail.Opened) {
        ShowMessage(tr("メールソフトを開けませんでした。").toStdU16String());
    } else if (mail.Drafts > 1) {
        ShowMessage(tr("未回答者 %1 人のアドレスは 1 通には長すぎるため、%2 通の下書きに分けました。")
                        .arg(mail.Addresses)
                        .arg(mail.Drafts)
                        .toStdU16String());
    } else {
        ui_->StatusLine->ShowNote(tr("未回答者 %1 人へのメールを作成しました").arg(mail.Addresses));
    }
}

// Brings what surrounds the grids in line with session_: the counts, the unmatched and group
// windows, the refresh command and the watched files. Whoever changes the session has to reach it,
// which the commands here do through a scope guard.
void MainWindow::UpdateStatusLine() {
    std::optional<AnswerProgress> progress;
    // Without a roster progress stays empty, which is not the same as nobody having answered.
    if (session_.State != DataState::NoRoster) progress = CountAnswered(session_.Members);
    ui_->StatusLine->ShowProgress(progress);
    // After every merge, also one that matched nobody.
    std::optional<int> unmatched;
    // An empty value means that nothing was merged yet, 0 that every response found its member.
    if (session_.State == DataState::ResponsesMerged || !session_.Sources.empty())
        unmatched = static_cast<int>(session_.Unmatched.size());
    ui_->StatusLine->ShowUnmatched(unmatched);
    ui_->StatusLine->ShowDuplicateIds(session_.State == DataState::NoRoster ? 0 : session_.DuplicateIds);
    unmatchedWindow_->SetResponses(session_.Unmatched);
    groupWindow_->Refresh();
    PlaceStatusLine();  // its height follows what it shows
    ui_->Refresh->setEnabled(session_.State != DataState::NoRoster);
    WatchSources();
}

bool MainWindow::IsSource(const std::filesystem::path& path) const {
    // equivalent compares the files on disk, so another spelling of the path or a link is
    // recognised too. With the error code it returns false for a missing file instead of throwing;
    // the plain comparison before it needs no disk.
    std::error_code error;
    for (const ResponsesSource& source : session_.Sources)
        if (source.Path == path || std::filesystem::equivalent(source.Path, path, error)) return true;
    return false;
}

void MainWindow::PlaceStatusLine() {
    const QWidget* area = ui_->ClientArea;
    // QRect::bottom is the last row inside the rectangle, hence the + 1. In an area 260 high with
    // grids ending at 230 and a preferred height of 20, the line gets min(30, 20) = 20 and starts
    // at 240. If only 12 pixels are left it gets 12, and none if the grids reach the bottom.
    const int gridBottom =
        std::max(ui_->StringGrid1->geometry().bottom(), ui_->StringGrid2->geometry().bottom()) + 1;
    const int height = std::clamp(area->height() - gridBottom, 0, ui_->StatusLine->sizeHint().height());
    ui_->StatusLine->setGeometry(0, area->height() - height, area->width(), height);
}

void MainWindow::ShowPendingOnly(bool pendingOnly) {
    // Only the visibility changes: both grids keep their models, size and scroll position, so the
    // view switches without a new count.
    ui_->StringGrid1->setVisible(!pendingOnly);
    ui_->StringGrid2->setVisible(pendingOnly);
}

// Sorts by the column whose heading lies under the point, in both tables, so that the hidden view
// is sorted too when it is shown later.
void MainWindow::SortByColumn(int x, int y) {
    // The two views lie on the same rectangle, so the point means the same
    // place in both; each maps it by its own scroll position.
    const std::pair<TallyGridView*, TallyTable*> grids[] = {{ui_->StringGrid1, &session_.Members},
                                                            {ui_->StringGrid2, &session_.Pending}};
    std::vector<int>* histories[] = {&membersSortedBy_, &pendingSortedBy_};
    for (int i = 0; i < 2; ++i) {
        const auto& [view, table] = grids[i];
        const QPoint cell = view->MouseToCell(x, y);
        // Only row 0, the heading row, sorts. The test comes before the refusal below, so a click
        // on an ordinary cell during a read brings up no note.
        if (cell.y() != 0) continue;
        // A sort now would be lost: the command's copy of the tables is the
        // one that will stand.
        if (RefusedWhileReading()) return;
        SortRowsByColumn(*table, cell.x());
        // Sorting by the same column again changes nothing.
        std::vector<int>& history = *histories[i];
        // The history is what RefreshFromDisk replays. Clicks on columns 2, 2 and 5 leave {2, 5};
        // a later click on 2 is added again, since it changes the order once more.
        if (history.empty() || history.back() != cell.x()) history.push_back(cell.x());
    }
    RefreshGrids();
}

// Reads the roster and its sources again and puts the user's sorting and scroll positions back.
// Returns false when there is nothing to refresh, a command is still reading or the roster was not
// read; skipped sources alone still count as a success.
bool MainWindow::RefreshFromDisk() {
    if (session_.State == DataState::NoRoster || session_.RosterPath.empty() || RefusedWhileReading())
        return false;
    // Created only after the refusals above, which change nothing. It runs as the method returns,
    // so after Refreshed was emitted.
    const auto updateStatus = qScopeGuard([this] { UpdateStatusLine(); });
    // Taken before the read, because new rows and column widths can move the scroll bars.
    const std::pair<TallyGridView*, QPoint> scrolled[] = {
        {ui_->StringGrid1,
         {ui_->StringGrid1->horizontalScrollBar()->value(), ui_->StringGrid1->verticalScrollBar()->value()}},
        {ui_->StringGrid2,
         {ui_->StringGrid2->horizontalScrollBar()->value(), ui_->StringGrid2->verticalScrollBar()->value()}}};
    const workbook::TextLocale locale = SystemTextLocale();
    const RefreshResult result = worker_->RunOnSession<RefreshResult>(
        session_, *this,
        [&](TallySession& session, TallyFrontEnd& front) { return RefreshTally(session, front, locale); });
    // The sort histories stay as they are, so a later refresh that succeeds can still replay them.
    if (result.Roster.Status != IntakeStatus::Read) {
        ui_->StatusLine->ShowNote(NotOpenedText(ToQString(session_.RosterShownName),
                                                ReasonNotOpened(result.Roster, MessageLanguage())));
        return false;
    }
    // The rows in the order the user sorted them in, then where they were.
    for (int column : membersSortedBy_) SortRowsByColumn(session_.Members, column);
    for (int column : pendingSortedBy_) SortRowsByColumn(session_.Pending, column);
    // Must precede setting the scroll bars: a bar limits its value to its range, and the range
    // depends on the rows and column widths laid out here. If the table became shorter, the view
    // ends at the last position it can reach.
    LayoutGrids();
    for (const auto& [view, at] : scrolled) {
        view->horizontalScrollBar()->setValue(at.x());
        view->verticalScrollBar()->setValue(at.y());
    }
    QStringList skipped;
    for (const auto& [source, why] : result.Skipped)
        skipped.push_back(
            NotOpenedText(ToQString(source.ShownName), ReasonNotOpened(why, MessageLanguage())));
    // The refresh stands without these sources; their names and reasons are joined into one note.
    if (!skipped.isEmpty()) ui_->StatusLine->ShowNote(skipped.join(QStringLiteral(" / ")));
    emit Refreshed();
    return true;
}

void MainWindow::SetWatchSettleTime(int ms) { watcher_->SetSettleTime(ms); }

void MainWindow::SetProgressDelay(int ms) { worker_->SetProgressDelay(ms); }

// Answers the watcher's signal, which can arrive while a dialog or a read keeps its own event loop
// running. The refresh is then handed back to the watcher with Retry instead of being dropped.
void MainWindow::RefreshWhenIdle() {
    // Never under a dialog, nor while a command reads a workbook.
    if (QApplication::activeModalWidget() || ui_->Label1->isVisible() || worker_->Running()) {
        watcher_->Retry();
        return;
    }
    // The success note appears only when the status line is free, so it does not cover the names
    // of skipped sources that RefreshFromDisk has just shown.
    if (RefreshFromDisk() && ui_->StatusLine->currentMessage().isEmpty())
        ui_->StatusLine->ShowNote(
            tr("更新しました（%1）").arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
}

// Hands the watcher the full list each time, the roster first and then the sources. The list is
// empty when watching is switched off or no roster is loaded. UpdateStatusLine calls it because a
// command may have changed the sources.
void MainWindow::WatchSources() {
    QStringList files;
    if (ui_->WatchFiles->isChecked() && session_.State != DataState::NoRoster &&
        !session_.RosterPath.empty()) {
        files.push_back(QString::fromStdU16String(session_.RosterPath.u16string()));
        for (const ResponsesSource& source : session_.Sources)
            files.push_back(QString::fromStdU16String(source.Path.u16string()));
    }
    watcher_->Watch(files);
}

}  // namespace quillmere::ui
