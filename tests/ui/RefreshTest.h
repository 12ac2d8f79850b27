#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// 最新の内容に更新 and ファイルの変更を監視: the tally follows its files on disk.
class RefreshTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refreshFollowsTheFilesKeepingViewOrderAndScroll();
    void aSourceGoneIsNamedAndTheRestGoIn();
    void watchingRefreshesOnceForAWriteAndOnceForAReplace();
    void watchingWaitsWhileADialogIsOpen();
    void addingASourceAgainPointsToTheRefresh();

private:
    // Loads the roster and merges the export of this test's folder.
    void LoadBoth();
    // Writes the export with responses from the given keys, in place.
    void WriteExport(const std::vector<std::string>& keys);

    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
    QString roster_;
    QString export_;
};

}  // namespace quillmere::ui::test
