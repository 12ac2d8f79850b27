#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "ui/MainWindow.h"

namespace quillmere::ui::test {

// Receives the URLs the window opens, in place of the system's handler.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
    Q_INVOKABLE void Open(const QUrl& url) { Urls.push_back(url); }
};

// The results on their way out: the save dialog's types (CSV in Shift-JIS
// or UTF-8, the workbook), the count of characters Shift-JIS lacked, the
// formula guard, and the reminder mail to the pending members.
class ResultsOutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void saveDialogOffersTheTypesAndRemembersTheLast();
    void workbookHoldsTheViewShown();
    void shiftJisSaveCountsWhatItReplaced();
    void formulaGuardIsACheckableRememberedCommand();
    void mailGoesToThePendingMembersAddresses();
    void mailFindsTheAddressColumnAndEncodes();
    void manyAddressesAreSplitIntoDrafts();
    // Saves the save dialog's types and the File menu as an image when
    // QUILLMERE_EXPORT_SCREENSHOT names a file.
    void resultsOutScreenshot();

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;
    UrlCatcher mail_;
};

}  // namespace quillmere::ui::test
