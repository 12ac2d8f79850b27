#pragma once

#include <optional>
#include <string>

#include "KeyColumnChoice.h"
#include "TallyTable.h"

namespace quillmere {

// The buttons of a question box.
enum class QuestionButtons { Ok, OkCancel, YesNo };

// The button the user pressed. A box closed without a choice answers Cancel
// (OK and Cancel, or OK alone) or No (Yes and No).
enum class QuestionAnswer { Ok, Cancel, Yes, No };

// What the tally commands need from whoever shows them: dialogs, the busy
// label and the layout of the grids. The window answers with message boxes;
// the command-line program and the tests answer from a script.
class TallyFrontEnd {
public:
    virtual ~TallyFrontEnd() = default;

    // The plain message dialog: the text, one OK button, captioned with the
    // application's title. Returns when the user has closed it.
    virtual void ShowMessage(const Text& text) = 0;

    // A question box captioned "確認" with the given buttons, no icon.
    virtual QuestionAnswer Ask(const Text& text, QuestionButtons buttons) = 0;

    // The busy label: ShowBusy returns only when the label is on the screen,
    // since the caller then blocks in the reader without painting.
    virtual void ShowBusy() = 0;
    virtual void HideBusy() = 0;

    // Sizes both grids and their columns to the window.
    virtual void LayoutGrids() = 0;

    // Confirms or picks the key column of a responses table of any layout
    // (MergeAnyLayoutResponses), before anything is merged: shows the
    // proposed column's heading and match count and the other columns with
    // theirs. Answers an index into choice.Columns, or nullopt to cancel the
    // command, which then changes nothing. Without an override the proposed
    // column is taken without asking.
    virtual std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) { return choice.Proposed; }
};

}  // namespace quillmere
