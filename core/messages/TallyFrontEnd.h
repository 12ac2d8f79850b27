#pragma once

#include <optional>
#include <string>

#include "core/keys/KeyColumnChoice.h"
#include "core/messages/Messages.h"
#include "core/table/TallyTable.h"
#include "workbook/ReadProgress.h"

namespace quillmere {

// The buttons of a question box.
enum class QuestionButtons { Ok, OkCancel, YesNo };

// The button the user pressed. A box closed without a choice answers Cancel
// (OK and Cancel, or OK alone) or No (Yes and No).
enum class QuestionAnswer { Ok, Cancel, Yes, No };

// What the tally commands need from whoever shows them: messages, their
// questions, the busy label and word that the tables changed. The window
// answers with message boxes; the command-line program and the tests answer
// from a script.
class TallyFrontEnd {
public:
    virtual ~TallyFrontEnd() = default;

    // The language of every text the commands show or write through this
    // front end: the window's and the command-line program's own choice.
    virtual Language MessageLanguage() const = 0;

    // The plain message dialog: the text, one OK button, captioned with the
    // application's title. Returns when the user has closed it.
    virtual void ShowMessage(const Text& text) = 0;

    // A question box captioned "確認" with the given buttons, no icon.
    virtual QuestionAnswer Ask(const Text& text, QuestionButtons buttons) = 0;

    // The commands' questions, each by name. By default each is its text in
    // a question box; a front end that answers one itself overrides it.
    //
    // Before a roster load replaces merged responses: true to go on (OK).
    virtual bool ConfirmClear() {
        return Ask(MessageText(Message::ConfirmClear, MessageLanguage()), QuestionButtons::OkCancel) ==
               QuestionAnswer::Ok;
    }
    // Before a merge after an earlier one: true to add to the merged data
    // (Yes), false to start over (No, or the box closed).
    virtual bool AskAddToMerged() {
        return Ask(MessageText(Message::AddToMerged, MessageLanguage()), QuestionButtons::YesNo) ==
               QuestionAnswer::Yes;
    }
    // Notices with one OK button: a roster larger than the program is meant
    // for, and a merge before any roster.
    virtual void WarnRosterTooLarge() {
        Ask(MessageText(Message::RosterTooLarge, MessageLanguage()), QuestionButtons::Ok);
    }
    virtual void WarnLoadRosterFirst() {
        Ask(MessageText(Message::LoadRosterFirst, MessageLanguage()), QuestionButtons::Ok);
    }

    // The busy label: ShowBusy returns only when the label is on the screen,
    // since the caller then blocks in the reader without painting.
    virtual void ShowBusy() = 0;
    virtual void HideBusy() = 0;

    // Where the commands report how far a reading has come and look whether
    // to stop (CommandStopped); null: nobody watches and nothing stops.
    virtual workbook::ReadProgress* Progress() { return nullptr; }

    // The tables may have changed (texts, rows, columns): the window lays
    // out its grids again.
    virtual void TablesChanged() = 0;

    // Confirms or picks the key column of a responses table of any layout,
    // before anything is merged: shows the proposed column's heading and
    // match count and the other columns with theirs. Answers an index into
    // choice.Columns, or nullopt to cancel the command, which then changes
    // nothing. Without an override the proposed column is taken without
    // asking.
    virtual std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) { return choice.Proposed; }
};

}  // namespace quillmere
