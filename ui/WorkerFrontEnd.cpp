#include "WorkerFrontEnd.h"

#include "CommandWorker.h"
#include "core/intake/CommandStopped.h"

namespace quillmere::ui {

void WorkerFrontEnd::Show(const std::function<void()>& call) {
    if (!worker_.OnWindowThread(call, false)) throw CommandStopped();
}

void WorkerFrontEnd::ShowMessage(const Text& text) {
    Show([&] { window_.ShowMessage(text); });
}

QuestionAnswer WorkerFrontEnd::Ask(const Text& text, QuestionButtons buttons) {
    QuestionAnswer answer = QuestionAnswer::Cancel;
    Show([&] { answer = window_.Ask(text, buttons); });
    return answer;
}

// The named questions go to the window's front end by name: one that
// answers some of them itself (AddingFrontEnd) is asked as it would be.
bool WorkerFrontEnd::ConfirmClear() {
    bool yes = false;
    Show([&] { yes = window_.ConfirmClear(); });
    return yes;
}

bool WorkerFrontEnd::AskAddToMerged() {
    bool yes = false;
    Show([&] { yes = window_.AskAddToMerged(); });
    return yes;
}

void WorkerFrontEnd::WarnRosterTooLarge() {
    Show([&] { window_.WarnRosterTooLarge(); });
}

void WorkerFrontEnd::WarnLoadRosterFirst() {
    Show([&] { window_.WarnLoadRosterFirst(); });
}

std::optional<int> WorkerFrontEnd::ChooseKeyColumn(const KeyColumnChoice& choice) {
    std::optional<int> chosen;
    Show([&] { chosen = window_.ChooseKeyColumn(choice); });
    return chosen;
}

// The busy label follows the command also when it stops: it is hidden on
// the way out.
void WorkerFrontEnd::ShowBusy() {
    worker_.OnWindowThread([this] { window_.ShowBusy(); }, true);
}

void WorkerFrontEnd::HideBusy() {
    worker_.OnWindowThread([this] { window_.HideBusy(); }, true);
}

workbook::ReadProgress* WorkerFrontEnd::Progress() { return &worker_.Progress(); }

}  // namespace quillmere::ui
