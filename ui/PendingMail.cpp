/*
 * Finds the session's address column afresh on each call, and from it either labels and enables
 * the menu command or splits the pending members' addresses into drafts and opens them one after
 * another.
 */
#include "PendingMail.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <optional>

#include "core/mail/MailtoDrafts.h"
#include "core/mail/PendingAddresses.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere::ui {

namespace {

constexpr int kIdColumn = 1;

}  // namespace

void UpdatePendingMailAction(QAction& action, const TallySession& session) {
    const std::optional<int> column = AddressColumn(session);
    // Built from the bare text each time, so an earlier column suffix never piles up.
    QString text = QCoreApplication::translate("PendingMail", "未回答者にメールを作成");
    // Table column k is the roster's k-th column, counted from A.
    if (column && *column != kIdColumn)
        text +=
            QCoreApplication::translate("PendingMail", "（メール列: %1）")
                .arg(QString::fromStdString(workbook::ColumnLetters(static_cast<std::uint32_t>(*column))));
    action.setText(text);
    // The column is tested first; without one it must not be dereferenced.
    action.setEnabled(column && !PendingAddresses(session, *column).empty());
}

PendingMail ComposePendingMail(const TallySession& session) {
    PendingMail mail;
    const std::optional<int> column = AddressColumn(session);
    if (!column) return mail;
    const TextList addresses = PendingAddresses(session, *column);
    const std::vector<std::string> drafts = MailtoDrafts(addresses);
    mail.Addresses = static_cast<int>(addresses.size());
    mail.Drafts = static_cast<int>(drafts.size());
    // Holds until a draft is refused, so it stays true when there are no drafts.
    mail.Opened = true;
    for (const std::string& draft : drafts) {
        // Already percent-encoded: taken as it stands.
        if (!QDesktopServices::openUrl(
                QUrl::fromEncoded(QByteArray::fromStdString(draft), QUrl::StrictMode))) {
            // With three drafts and the second refused, Drafts stays 3 and the third is not tried.
            mail.Opened = false;
            break;
        }
    }
    return mail;
}

}  // namespace quillmere::ui
