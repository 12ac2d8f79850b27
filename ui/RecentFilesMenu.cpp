/*
 * Turns the stored list into menu items, each with its own copy of the entry to emit when chosen.
 * Whether the file exists is checked once, while building, and kept as a property on the item;
 * painting reads only that property.
 */
#include "RecentFilesMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QStyleOptionMenuItem>

namespace quillmere::ui {

namespace {

const char* const kMissing = "missingFile";

// A session gets an empty label, since Rebuild words it by its number of sources instead, as in
// "roster.xlsx + 2 件の回答".
QString RoleLabel(WorkbookRole role) {
    switch (role) {
        case WorkbookRole::Roster:
            return RecentFilesMenu::tr("名簿");
        case WorkbookRole::Responses:
            return RecentFilesMenu::tr("回答");
        case WorkbookRole::AnyLayoutResponses:
            return RecentFilesMenu::tr("ほかの形式の回答");
        case WorkbookRole::Session:
            break;
    }
    return {};
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(QWidget* parent) : QMenu(parent) {
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::Rebuild);
}

void RecentFilesMenu::Rebuild() {
    clear();
    const QList<RecentFile> files = ReadRecentFiles();
    if (files.isEmpty()) addAction(tr("（なし）"))->setEnabled(false);
    for (int i = 0; i < files.size(); ++i) {
        const RecentFile& file = files[i];
        // "&" in a file name is text, not a mnemonic.
        const QString name = QFileInfo(file.Path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString label = file.Role == WorkbookRole::Session
                                  ? tr("%1 + %2 件の回答").arg(name).arg(file.Sources.size())
                                  : tr("%1（%2）").arg(name, RoleLabel(file.Role));
        // The number doubles as the mnemonic, which is a single character: this holds for up to 9
        // entries, and a tenth would share the key 1.
        QAction* item = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label));
        item->setToolTip(QDir::toNativeSeparators(file.Path));
        item->setProperty(kMissing, !QFileInfo::exists(file.Path));
        // The entry is captured by value because the list it comes from is gone once Rebuild
        // returns.
        connect(item, &QAction::triggered, this, [this, file] { emit Chosen(file); });
    }
}

void RecentFilesMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    if (!action || !ShowsMissingFile(*action)) return;
    // Only the colours change and the item stays enabled, so it can still be triggered. Styles
    // differ in the role they draw menu text with, hence all three.
    const QColor grey = option->palette.color(QPalette::Disabled, QPalette::Text);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option->palette.setColor(role, grey);
}

bool ShowsMissingFile(const QAction& item) { return item.property(kMissing).toBool(); }

}  // namespace quillmere::ui
