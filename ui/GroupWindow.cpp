#include "GroupWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSettings>
#include <QSignalBlocker>
#include <optional>

#include "InterfaceLanguage.h"
#include "TallyTableModel.h"
#include "ToQString.h"
#include "UiFont.h"
#include "core/groups/GroupColumn.h"
#include "core/groups/GroupPending.h"
#include "core/keys/MemberIds.h"
#include "ui_GroupWindow.h"

namespace quillmere::ui {

namespace {

// The heading of the column the user chose last, by its text: a roster of
// another layout that has it gets the same column.
const QString kChosenHeadingKey = QStringLiteral("GroupWindow/Column");

// The group table: rows can be selected, the figures stand to the right and
// the total is set apart.
class GroupTableModel : public TallyTableModel {
public:
    using TallyTableModel::TallyTableModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole && index.column() > 0)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::FontRole && index.row() == rowCount() - 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return TallyTableModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
};

// The table of a window with no roster: the headings alone.
TallyTable EmptyGroupTable() {
    TallyTable table = GroupProgressTable({}, InterfaceLanguage());
    table.SetRowCount(1);
    return table;
}

}  // namespace

GroupWindow::GroupWindow(const TallySession& session, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::GroupWindow>()),
      session_(session),
      groups_(EmptyGroupTable()),
      groupsModel_(new GroupTableModel(groups_, this)),
      pendingModel_(new TallyTableModel(pending_, this)) {
    ui_->setupUi(this);
    setFont(UiFont(13));
    ui_->GroupTable->setModel(groupsModel_);
    ui_->PendingTable->setModel(pendingModel_);
    for (QTableView* view : {ui_->GroupTable, ui_->PendingTable}) {
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->horizontalHeader()->setStretchLastSection(true);
    }
    // The two tables share the height the window gives them.
    ui_->Layout->setStretchFactor(ui_->GroupTable, 1);
    ui_->Layout->setStretchFactor(ui_->PendingTable, 1);

    connect(ui_->GroupColumn, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < headings_.size()) QSettings().setValue(kChosenHeadingKey, headings_[index]);
        CountGroups(SelectedGroup());
    });
    connect(ui_->GroupTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowPending(); });
    connect(ui_->CopyIds, &QPushButton::clicked, this, [this] { CopyIds(); });
    Refresh();
}

GroupWindow::~GroupWindow() {
    // The views read the tables, which go before the base class deletes its
    // child widgets: the views must go first.
    delete ui_->GroupTable;
    delete ui_->PendingTable;
}

void GroupWindow::Refresh() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const QString selected = SelectedGroup();
    FillColumns();
    CountGroups(selected);
}

void GroupWindow::Present() {
    show();
    raise();
    activateWindow();
}

void GroupWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (stale_) Refresh();
}

void GroupWindow::FillColumns() {
    const KeyColumnChoice choice = GroupColumnChoice(session_);
    QStringList headings;
    for (const KeyColumnCandidate& column : choice.Columns) headings << ToQString(column.Heading);
    // The same roster layout (a merge, a roster loaded again): the choice stays.
    if (headings == headings_ && ui_->GroupColumn->count() == headings.size()) return;
    headings_ = headings;

    QComboBox* chooser = ui_->GroupColumn;
    const QSignalBlocker quiet(chooser);
    chooser->clear();
    for (const KeyColumnCandidate& column : choice.Columns) {
        const QString heading = ToQString(column.Heading);
        chooser->addItem(heading.isEmpty() ? tr("%1列").arg(ToQString(column.Letters)) : heading,
                         column.Column);
    }
    chooser->setEnabled(!choice.Columns.empty());
    if (choice.Columns.empty()) return;
    int index = choice.Proposed;
    const QString remembered = QSettings().value(kChosenHeadingKey).toString();
    if (!remembered.isEmpty() && headings.contains(remembered))
        index = static_cast<int>(headings.indexOf(remembered));
    chooser->setCurrentIndex(index);
}

void GroupWindow::CountGroups(const QString& selectedGroup) {
    const int column = ui_->GroupColumn->currentData().toInt();
    if (session_.State == DataState::NoRoster || column <= 0) {
        tally_ = {};
        groups_ = EmptyGroupTable();
    } else {
        tally_ = CountByGroup(session_.Members, column);
        groups_ = GroupProgressTable(tally_, InterfaceLanguage());
    }
    QTableView* view = ui_->GroupTable;
    {
        // One refresh of the pending list, after the selection is back.
        const QSignalBlocker quiet(view->selectionModel());
        // Neither selected nor current: a view moves the current row of
        // rows taken away to a neighbour, and may select it.
        view->selectionModel()->clear();
        groupsModel_->Refresh();
        view->selectionModel()->clear();
        for (int row = 0; row < groupsModel_->rowCount() && !selectedGroup.isEmpty(); ++row) {
            if (groupsModel_->index(row, 0).data().toString() == selectedGroup) {
                view->selectRow(row);
                break;
            }
        }
    }
    view->resizeColumnsToContents();
    ShowPending();
}

QString GroupWindow::SelectedGroup() const {
    const QModelIndexList rows = ui_->GroupTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.front().data().toString();
}

void GroupWindow::ShowPending() {
    const QModelIndexList rows = ui_->GroupTable->selectionModel()->selectedRows();
    ui_->Note->clear();
    if (rows.isEmpty()) {
        pending_ = TallyTable();
        ui_->PendingSummary->setText(
            groupsModel_->rowCount() == 0 ? QString() : tr("グループを選ぶと、その未回答者を表示します。"));
    } else {
        // Rows past the groups are the total: everyone's pending members.
        const int row = rows.front().row();
        const bool oneGroup = row < static_cast<int>(tally_.Groups.size());
        std::optional<std::u16string_view> group;
        if (oneGroup) group = tally_.Groups[row].Value;
        pending_ = GroupPendingTable(session_.Members, session_.RosterColCount,
                                     ui_->GroupColumn->currentData().toInt(), group);
        const int count = pending_.RowCount() - TallyTable::FixedRows();
        ui_->PendingSummary->setText(
            oneGroup ? tr("%1 の未回答者: %2 人").arg(rows.front().data().toString()).arg(count)
                     : tr("全員の未回答者: %1 人").arg(count));
    }
    pendingModel_->Refresh();
    // Column 0 is the answer count, empty for everyone listed.
    ui_->PendingTable->setColumnHidden(0, true);
    ui_->PendingTable->resizeColumnsToContents();
    ui_->CopyIds->setEnabled(pending_.RowCount() > TallyTable::FixedRows());
}

void GroupWindow::CopyIds() {
    QStringList ids;
    for (const Text& id : MemberIds(pending_)) ids.push_back(ToQString(id));
    if (ids.isEmpty()) return;
    QGuiApplication::clipboard()->setText(ids.join(QLatin1Char('\n')));
    ui_->Note->setText(tr("未回答者のIDを %1 件コピーしました").arg(ids.size()));
}

}  // namespace quillmere::ui
