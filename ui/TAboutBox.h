#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutBox;
}

namespace quillmere::ui {

// The about box: product name, version, a copyright line and the disclaimer.
// One instance, made hidden with the main window and shown again each time.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Shows the box modally, centred on the screen; returns when it closes.
    void ShowModal();

protected:
    void showEvent(QShowEvent* event) override;
    // Esc does not close the box: it has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitComments();

    std::unique_ptr<Ui::TAboutBox> ui_;
};

}  // namespace quillmere::ui
