#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "core/intake/UnmatchedResponse.h"
#include "core/table/TallyTable.h"

class QSortFilterProxyModel;

namespace Ui {
class UnmatchedWindow;
}

namespace quillmere::ui {

class TallyTableModel;

// The responses whose key matched no member, beside the roster id each
// probably meant: a window of its own, not modal, which stays open beside
// the main window while the user works there. Its table has the columns
// ファイル, 行, キー and 候補 (UnmatchedTable), in merge order until the
// user sorts it by a heading (行 by number, the others by text).
//
// It holds a copy of the list, set again by its owner whenever the session
// changes. Closing it only hides it.
//
// Object names: the window UnmatchedWindow, the table UnmatchedTable, the
// count above it Summary.
class UnmatchedWindow : public QDialog {
    Q_OBJECT
public:
    explicit UnmatchedWindow(QWidget* parent = nullptr);
    ~UnmatchedWindow() override;

    // Shows these rows instead of the ones before; a sort the user chose stays.
    void SetResponses(const std::vector<UnmatchedResponse>& unmatched);

    // Shows the window, or brings it to the front when it is open.
    void Present();

private:
    std::unique_ptr<Ui::UnmatchedWindow> ui_;
    TallyTable table_;
    TallyTableModel* model_;
    QSortFilterProxyModel* sorted_;
};

}  // namespace quillmere::ui
