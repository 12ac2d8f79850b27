#pragma once

#include <QMenu>

#include "RecentFiles.h"

namespace quillmere::ui {

// The submenu of recent workbooks, built anew from ReadRecentFiles each time
// it opens: one item per workbook, newest first, its file name and role
// ("&1 roster.xlsx（名簿）"), the full path as its tip. A workbook that is
// no longer there is shown greyed, and can still be chosen, so that the user
// can take it out. With no recent workbooks, one disabled item "（なし）".
class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    explicit RecentFilesMenu(QWidget* parent = nullptr);

    // Fills the menu from the settings; also run when it is about to show.
    void Rebuild();

signals:
    void Chosen(const quillmere::ui::RecentFile& file);

protected:
    // Greys the items of missing workbooks.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// Whether the item stands for a workbook that was missing when the menu was built.
bool ShowsMissingFile(const QAction& item);

}  // namespace quillmere::ui
