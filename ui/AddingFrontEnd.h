#pragma once

#include "core/TallyFrontEnd.h"

namespace quillmere::ui {

// The window's own front end, but for the question whether to add to the
// merged data or start over: once Adding is set, files taken in together
// are added up without asking, as the answer Yes does.
class AddingFrontEnd : public TallyFrontEnd {
public:
    explicit AddingFrontEnd(TallyFrontEnd& window, bool adding) : Adding(adding), window_(window) {}

    bool Adding;

    Language MessageLanguage() const override { return window_.MessageLanguage(); }
    void ShowMessage(const Text& text) override { window_.ShowMessage(text); }
    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override {
        return window_.Ask(text, buttons);
    }
    bool ConfirmClear() override { return window_.ConfirmClear(); }
    bool AskAddToMerged() override { return Adding || window_.AskAddToMerged(); }
    void WarnRosterTooLarge() override { window_.WarnRosterTooLarge(); }
    void WarnLoadRosterFirst() override { window_.WarnLoadRosterFirst(); }
    void ShowBusy() override { window_.ShowBusy(); }
    void HideBusy() override { window_.HideBusy(); }
    void TablesChanged() override { window_.TablesChanged(); }
    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override {
        return window_.ChooseKeyColumn(choice);
    }

private:
    TallyFrontEnd& window_;
};

}  // namespace quillmere::ui
