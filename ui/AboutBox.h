#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AboutBox;
}

namespace quillmere::ui {

// The about box: product name, version, a copyright line and the disclaimer.
// One instance, made hidden with the main window and shown again each time
// by exec(): modal, centred on the screen, returning when it closes.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Esc does not close the box: it has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitComments();

    std::unique_ptr<Ui::AboutBox> ui_;
};

}  // namespace quillmere::ui
