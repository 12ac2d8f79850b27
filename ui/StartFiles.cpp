#include "StartFiles.h"

#include "ErrorBox.h"
#include "MainWindow.h"

namespace quillmere::ui {

namespace {

// The window's own front end, but for the question after the first merge:
// the files given together are added up, as the answer Yes does.
class AddingFrontEnd : public TallyFrontEnd {
public:
    explicit AddingFrontEnd(TallyFrontEnd& window) : window_(window) {}

    void ShowMessage(const Text& text) override { window_.ShowMessage(text); }
    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override {
        // The one Yes/No question of the commands: add to the merged data?
        if (buttons == QuestionButtons::YesNo) return QuestionAnswer::Yes;
        return window_.Ask(text, buttons);
    }
    void ShowBusy() override { window_.ShowBusy(); }
    void HideBusy() override { window_.HideBusy(); }
    void LayoutGrids() override { window_.LayoutGrids(); }
    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override {
        return window_.ChooseKeyColumn(choice);
    }

private:
    TallyFrontEnd& window_;
};

}  // namespace

void OpenStartFiles(MainWindow& window, const QStringList& files) {
    AddingFrontEnd frontEnd(window);
    RunHandler([&] {
        for (int i = 0; i < files.size(); ++i) {
            const WorkbookRole role = i == 0 ? WorkbookRole::Roster : WorkbookRole::Responses;
            if (window.OpenWorkbook(role, files[i], frontEnd).Status != IntakeStatus::Read) return;
        }
    });
}

}  // namespace quillmere::ui
