#pragma once

class QAction;

namespace quillmere {
struct TallySession;
}

namespace quillmere::ui {

// The command 未回答者にメールを作成: a new message in the user's mail
// program with the pending members' addresses (PendingAddresses) in its BCC.

// Sets the command for the session as it stands: its text, with
// "（メール列: C）" after it when the addresses come from a roster column
// other than the ids (C that column's letter in the roster), and enabled
// only when a pending member has an address.
void UpdatePendingMailAction(QAction& action, const TallySession& session);

struct PendingMail {
    int Addresses = 0;    // the pending members' addresses, each once
    int Drafts = 0;       // the messages they were split into (MailtoDrafts)
    bool Opened = false;  // whether the mail program took every one
};

// Opens the drafts through QDesktopServices::openUrl, one mailto: URL each,
// stopping at the first the system does not open. Nothing when no pending
// member has an address.
PendingMail ComposePendingMail(const TallySession& session);

}  // namespace quillmere::ui
