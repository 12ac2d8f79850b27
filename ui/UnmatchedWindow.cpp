#include "UnmatchedWindow.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include "InterfaceLanguage.h"
#include "TallyTableModel.h"
#include "UiFont.h"
#include "ui_UnmatchedWindow.h"

namespace quillmere::ui {

namespace {

// Sorts row numbers as numbers (9 before 10), every other text by its code
// units, as the tally grids do. Equal rows keep their merge order.
class UnmatchedSortModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const QString a = left.data().toString();
        const QString b = right.data().toString();
        bool numberA = false, numberB = false;
        const qlonglong x = a.toLongLong(&numberA);
        const qlonglong y = b.toLongLong(&numberB);
        if (numberA && numberB) return x < y;
        return a < b;
    }
};

}  // namespace

UnmatchedWindow::UnmatchedWindow(QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::UnmatchedWindow>()),
      table_(UnmatchedTable({}, InterfaceLanguage())),
      model_(new TallyTableModel(table_, this)),
      sorted_(new UnmatchedSortModel(this)) {
    ui_->setupUi(this);
    setFont(UiFont(13));
    sorted_->setSourceModel(model_);
    QTableView* view = ui_->UnmatchedTable;
    view->setModel(sorted_);
    // Merge order until a heading is clicked.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(true);
    SetResponses({});
}

UnmatchedWindow::~UnmatchedWindow() {
    // The view reads the table, which goes before the base class hides and
    // deletes its child widgets: the view must go first.
    delete ui_->UnmatchedTable;
}

void UnmatchedWindow::SetResponses(const std::vector<UnmatchedResponse>& unmatched) {
    table_ = UnmatchedTable(unmatched, InterfaceLanguage());
    model_->Refresh();
    ui_->Summary->setText(unmatched.empty()
                              ? tr("名簿のどのIDとも一致しなかった回答はありません。")
                              : tr("名簿のどのIDとも一致しなかった回答: %1 件。候補は、全角・半角や"
                                   "大文字・小文字、前後の空白を揃えると一致する名簿のIDです。")
                                    .arg(unmatched.size()));
    ui_->UnmatchedTable->resizeColumnsToContents();
}

void UnmatchedWindow::Present() {
    show();
    raise();
    activateWindow();
}

}  // namespace quillmere::ui
