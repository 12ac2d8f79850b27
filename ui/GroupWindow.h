#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/groups/GroupProgress.h"
#include "core/table/TallySession.h"

class QShowEvent;

namespace Ui {
class GroupWindow;
}

namespace quillmere::ui {

class TallyTableModel;

// The answer progress per group of members, the group being the members'
// value in one roster column (class, club, department): a window of its
// own, not modal, beside the main window.
//
// The chooser lists the roster's headings; it proposes the column
// GroupColumnChoice proposes, or the heading the user chose last time
// (kept in QSettings by its text) when the roster has it. The table holds
// one row per group in natural order, then 合計 (GroupProgressTable).
// Selecting a row lists that group's pending members below (合計: all of
// them), with their roster columns; IDをコピー puts their ids on the
// clipboard, one per line, as the main window's command does for everyone.
//
// It reads the session it is given, which must outlive it, whenever its
// owner calls Refresh after the session changed; while it is hidden the
// counting waits until it is shown. Closing it only hides it.
//
// Object names: the window GroupWindow, the chooser GroupColumn, the table
// GroupTable, the line above the pending list PendingSummary, the list
// PendingTable, the button CopyIds and the note beside it Note.
class GroupWindow : public QDialog {
    Q_OBJECT
public:
    explicit GroupWindow(const TallySession& session, QWidget* parent = nullptr);
    ~GroupWindow() override;

    // Shows the session as it stands: the roster's headings, the counts and
    // the selected group's pending members. A group selected before stays
    // selected while it is there.
    void Refresh();

    // Shows the window, or brings it to the front when it is open.
    void Present();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The chooser from the roster's headings, when they changed.
    void FillColumns();
    // The table for the chosen column; the selection goes to the group of
    // that name, if any.
    void CountGroups(const QString& selectedGroup);
    // The pending members of the selected group.
    void ShowPending();
    void CopyIds();
    // The name in the table's first column of the selected row; empty for none.
    QString SelectedGroup() const;

    std::unique_ptr<Ui::GroupWindow> ui_;
    const TallySession& session_;
    QStringList headings_;  // the roster's headings the chooser was filled from
    GroupTally tally_;
    TallyTable groups_;
    TallyTableModel* groupsModel_;
    TallyTable pending_;
    TallyTableModel* pendingModel_;
    bool stale_ = true;  // the session changed while the window was hidden
};

}  // namespace quillmere::ui
