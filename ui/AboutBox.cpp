#include "AboutBox.h"

#include <QKeyEvent>
#include <QScreen>

#include "ProgramIcon.h"
#include "QuillmereVersion.h"
#include "UiFont.h"
#include "ui_AboutBox.h"

namespace quillmere::ui {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::AboutBox>()) {
    ui_->setupUi(this);
    setFixedSize(298, 213);
    setFont(UiFont(11));
    ui_->ProgramIcon->setPixmap(ProgramIconPixmap());
    // The caption stays the dialog's own "Version 1.01"; the build's version
    // (the package's) shows when the pointer rests on it.
    ui_->Version->setToolTip(QStringLiteral("Quillmere %1").arg(QLatin1String(kVersion)));
    // Labels take the size of their text.
    for (QLabel* label : {ui_->ProductName, ui_->Version, ui_->Copyright}) label->adjustSize();
    FitComments();
}

AboutBox::~AboutBox() = default;

void AboutBox::FitComments() {
    // The disclaimer keeps its width and grows downwards to show every line.
    QLabel* comments = ui_->Comments;
    comments->resize(comments->width(), std::max(comments->heightForWidth(comments->width()), 0));
}

void AboutBox::showEvent(QShowEvent* event) {
    // Centred on the screen, frame included; known only once the window exists.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    QDialog::showEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quillmere::ui
