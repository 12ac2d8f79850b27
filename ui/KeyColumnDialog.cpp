/*
 * Fills a list with the candidate columns and returns the index of the picked one. The rows stand
 * in the order of choice_.Columns, so a row number is also an index into it; sorting the list
 * would break that. A change of the current row runs ShowChosen, which renews the text above the
 * list and the OK button.
 */
#include "KeyColumnDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "InterfaceLanguage.h"
#include "ToQString.h"
#include "core/messages/Messages.h"
#include "ui_KeyColumnDialog.h"

namespace quillmere::ui {

KeyColumnDialog::KeyColumnDialog(const KeyColumnChoice& choice, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::KeyColumnDialog>()), choice_(choice) {
    ui_->setupUi(this);
    QTreeWidget* list = ui_->Columns;
    for (const KeyColumnCandidate& column : choice_.Columns) {
        auto* item = new QTreeWidgetItem(
            list, {ToQString(column.Letters), ToQString(column.Heading), QString::number(column.Matches)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(false);
    // Selected before the signal is connected, so the explicit ShowChosen call below fills in the
    // text the first time.
    if (!choice_.Columns.empty()) list->setCurrentItem(list->topLevelItem(choice_.Proposed));
    connect(list, &QTreeWidget::currentItemChanged, this, &KeyColumnDialog::ShowChosen);
    // A double click picks the column and confirms at once.
    connect(list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    ShowChosen();
    list->setFocus();
}

KeyColumnDialog::~KeyColumnDialog() = default;

int KeyColumnDialog::Chosen() const {
    // With no current item the row is -1, and the proposed column counts as chosen.
    const int row = ui_->Columns->indexOfTopLevelItem(ui_->Columns->currentItem());
    return row < 0 ? choice_.Proposed : row;
}

void KeyColumnDialog::ShowChosen() {
    QPushButton* ok = ui_->Buttons->button(QDialogButtonBox::Ok);
    // Chosen would index into an empty vector here, so the method returns first, with OK disabled.
    if (choice_.Columns.empty()) {
        ui_->ChosenColumn->clear();
        ok->setEnabled(false);
        return;
    }
    ui_->ChosenColumn->setText(ToQString(KeyColumnLabel(InterfaceLanguage()) +
                                         DescribeKeyColumn(choice_.Columns[Chosen()], InterfaceLanguage())));
    ok->setEnabled(true);
}

std::optional<int> KeyColumnDialog::Ask(const KeyColumnChoice& choice, QWidget* parent) {
    KeyColumnDialog dialog(choice, parent);
    // An empty choice gives nullopt even if accepted, because its Proposed index refers to no
    // column.
    if (dialog.exec() != QDialog::Accepted || choice.Columns.empty()) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace quillmere::ui
