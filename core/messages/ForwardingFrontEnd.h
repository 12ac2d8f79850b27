#pragma once

#include "core/messages/TallyFrontEnd.h"

namespace quillmere {

// A front end that passes every call on to another (the window's): the base
// of front ends that answer some of the questions themselves and leave the
// rest as the window shows them.
class ForwardingFrontEnd : public TallyFrontEnd {
public:
    explicit ForwardingFrontEnd(TallyFrontEnd& next) : next_(next) {}

    Language MessageLanguage() const override { return next_.MessageLanguage(); }
    void ShowMessage(const Text& text) override { next_.ShowMessage(text); }
    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override {
        return next_.Ask(text, buttons);
    }
    bool ConfirmClear() override { return next_.ConfirmClear(); }
    bool AskAddToMerged() override { return next_.AskAddToMerged(); }
    void WarnRosterTooLarge() override { next_.WarnRosterTooLarge(); }
    void WarnLoadRosterFirst() override { next_.WarnLoadRosterFirst(); }
    void ShowBusy() override { next_.ShowBusy(); }
    void HideBusy() override { next_.HideBusy(); }
    workbook::ReadProgress* Progress() override { return next_.Progress(); }
    void TablesChanged() override { next_.TablesChanged(); }
    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override {
        return next_.ChooseKeyColumn(choice);
    }

private:
    TallyFrontEnd& next_;
};

}  // namespace quillmere
