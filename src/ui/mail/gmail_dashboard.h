#pragma once

#include "core/row.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace torvane {

class Clock;

// The desktop user's mailbox in the working-screen frame: whether it is signed in (and the
// browser sign-in), four figures, search and filter, Compose and Refresh, and the Inbox, Sent,
// Drafts and Spam lists with the message and compose dialogs. Checks the sign-in every 2 s
// while open. Without the installation's mail client id it says so and offers no sign-in.
class GmailDashboard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCheckMs = 2000;
    static const QStringList &filterOptions();
    // What the screen says at once where the installation has no mail client id.
    static const QString notSetUpText;

    explicit GmailDashboard(
        const Row &organization, Clock *clock = nullptr, QWidget *parent = nullptr);

    bool isGmailAuthenticated() const { return m_signedIn; }
    // Fills the compose fields for a reply to the record and opens the compose dialog.
    void composeReply(const Row &record);
    void showComposeEmailDialog();

signals:
    // A check, a load or a send has answered.
    void settled();

private:
    QWidget *buildBody();
    QWidget *statusCard();
    QWidget *statCard(const QString &title, const char *name, bool sample = false);
    void checkAuthenticationStatus();
    void scheduleCheck();
    void loadEmailData();
    void authenticateWithGmail();
    void forceRefreshAuthentication();
    void showAuthenticationDialog();
    void showEmailDetails(const Row &record);
    void sendComposed();
    void showSignedIn(bool signedIn, const QString &address);
    void showLists();

    Row m_organization;
    Clock *m_clock;
    bool m_hasClientId;
    bool m_signedIn = false;
    bool m_authenticating = false;
    bool m_loading = false;
    QString m_address;
    QString m_selectedId;
    RowList m_inbox, m_sent, m_drafts, m_spam;
    QString m_to, m_subject, m_body; // the compose fields outlive the dialog until sent
    QWidget *m_signedInCard = nullptr;
    QWidget *m_signedOutCard = nullptr;
    QLabel *m_addressLine = nullptr;
    QPushButton *m_authenticate = nullptr;
    QPushButton *m_compose = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_filter = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_contentNote = nullptr;
};

} // namespace torvane
