#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "core/keys/KeyColumnChoice.h"

namespace Ui {
class KeyColumnDialog;
}

namespace quillmere::ui {

// Asks which column of a responses table of any layout holds the keys,
// before anything is merged. The proposed column comes chosen: its heading
// and match count stand at the top, and the list below holds every column
// of the table with theirs, in sheet order, to pick another. OK takes the
// chosen column; Cancel, Esc or closing the dialog takes none.
//
// Object names: the dialog KeyColumnDialog, the text of the chosen column
// ChosenColumn, the list Columns (one row per candidate, in the choice's
// order), the buttons Buttons.
class KeyColumnDialog : public QDialog {
    Q_OBJECT
public:
    KeyColumnDialog(const KeyColumnChoice& choice, QWidget* parent = nullptr);
    ~KeyColumnDialog() override;

    // The index into the choice's columns of the chosen one.
    int Chosen() const;

    // Shows the dialog modally: the chosen index after OK, nullopt otherwise.
    static std::optional<int> Ask(const KeyColumnChoice& choice, QWidget* parent);

private:
    void ShowChosen();

    std::unique_ptr<Ui::KeyColumnDialog> ui_;
    KeyColumnChoice choice_;
};

}  // namespace quillmere::ui
