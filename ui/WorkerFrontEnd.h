#pragma once

#include <functional>
#include <optional>

#include "core/messages/TallyFrontEnd.h"

namespace quillmere::ui {

class CommandWorker;

// The front end a command sees on the worker thread: every dialog, question
// and the busy label are passed on to the window's front end on the
// window's thread, and the command waits for the answer, so that they come
// up in the command's order. Once the command is asked to stop, no further
// question is shown: it ends with CommandStopped instead; the busy label is
// still hidden. The tables' change is left to the one who runs the command,
// who swaps the changed session in first.
class WorkerFrontEnd : public TallyFrontEnd {
public:
    // language: the window's, taken on its thread before the command starts.
    WorkerFrontEnd(CommandWorker& worker, TallyFrontEnd& window, Language language)
        : worker_(worker), window_(window), language_(language) {}

    Language MessageLanguage() const override { return language_; }
    void ShowMessage(const Text& text) override;
    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override;
    bool ConfirmClear() override;
    bool AskAddToMerged() override;
    void WarnRosterTooLarge() override;
    void WarnLoadRosterFirst() override;
    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override;
    void ShowBusy() override;
    void HideBusy() override;
    void TablesChanged() override {}
    workbook::ReadProgress* Progress() override;

private:
    // Runs call on the window's thread; CommandStopped when stopped.
    void Show(const std::function<void()>& call);

    CommandWorker& worker_;
    TallyFrontEnd& window_;
    Language language_;
};

}  // namespace quillmere::ui
