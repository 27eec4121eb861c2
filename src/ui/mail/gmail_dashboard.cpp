/*
 * Shows a Gmail mailbox in four lists with summary figures, and lets the user sign in, read, reply
 * and send. Sign-in checks, fetches and sending run through runAsync; their callbacks update the
 * members and then redraw. showSignedIn() applies the sign-in state and ends in showLists(), which
 * rebuilds the lists from the records in memory, so searching and filtering need no new fetch. A
 * repeating timer watches for a changed sign-in state. The compose fields live in members, so
 * their text outlasts the dialog, and settled is emitted as background steps end.
 */
#include "gmail_dashboard.h"

#include "core/clock.h"
#include "core/console.h"
#include "services/mail/gmail_access.h"
#include "services/mail/gmail_mailbox_figures.h"
#include "services/mail/gmail_oauth_helper.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/working_screen_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The outcome of one sign-in check. The address can be empty even when signedIn is true, if the
// profile could not be read.
struct SignInState
{
    bool signedIn = false;
    QString address;
};

// The outcome of one mailbox load. When signedIn is false nothing was fetched, so the empty lists
// do not mean an empty mailbox.
struct LoadedMail
{
    bool signedIn = false;
    RowList inbox, sent, drafts, spam;
    double storageGb = 0.0;
};

// Called from background work, so it touches no widgets and returns plain values for the callback
// to show.
SignInState checkSignIn()
{
    SignInState out;
    out.signedIn = GmailOAuthHelper::isAuthenticated();
    if (out.signedIn)
        if (const auto profile = GmailOAuthHelper::getUserProfile())
            out.address = profile->value("emailAddress").toString();
    return out;
}

QString mailDate(const QVariant &timestamp)
{
    // The English locale is fixed so that month names do not change with the system language.
    return QLocale(QLocale::English).toString(timestamp.toDateTime(), "MMM dd, yyyy HH:mm");
}

QPushButton *button(const QString &text, const char *name)
{
    auto *out = new QPushButton(text);
    out->setObjectName(QLatin1String(name));
    return out;
}

// Plain text is forced because subjects, addresses and errors pass through here: a subject
// containing "<b>" shows those characters instead of turning bold.
QLabel *line(const QString &text, const char *name = nullptr)
{
    auto *out = new GlyphLabel(text);
    out->setTextFormat(Qt::PlainText);
    out->setWordWrap(true);
    if (name)
        out->setObjectName(QLatin1String(name));
    return out;
}

// A centred card of a title, some content and a row of buttons.
QWidget *dialogCard(const QString &title, QWidget *content, const QList<QPushButton *> &buttons)
{
    auto *card = new QWidget;
    card->setMinimumWidth(420);
    auto *column = new QVBoxLayout(card);
    QLabel *heading = line(title, "gmailDialogTitle");
    heading->setProperty("look", "gmailHeading");
    column->addWidget(heading);
    // The content takes the spare height. Adding it and the buttons to the layouts makes them
    // children of the card, so they are destroyed with it.
    column->addWidget(content, 1);
    auto *row = new QHBoxLayout;
    // The stretch comes first, which pushes the buttons to the right edge.
    row->addStretch();
    for (QPushButton *one : buttons)
        row->addWidget(one);
    column->addLayout(row);
    return card;
}

} // namespace

const QStringList &GmailDashboard::filterOptions()
{
    static const QStringList options {"All", "Unread", "Important", "Starred", "Attachments"};
    return options;
}

const QString GmailDashboard::notSetUpText
    = QStringLiteral("Mail sign-in is not set up on this installation: it needs the mail client "
                     "id (mail_client_id).");

// Builds the widgets first, then shows the signed-out state until the first check has answered.
// The client id test is made before the body is built, because statusCard() chooses its text by
// it.
GmailDashboard::GmailDashboard(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_clock(Clock::orSystem(clock))
    , m_hasClientId(GmailOAuthHelper::hasClientId())
{
    setObjectName(QStringLiteral("GmailDashboard"));
    auto *frame = new WorkingScreenFrame(organization,
        {.headerTitle = std::nullopt, .shortTitle = QStringLiteral("Gmail Access")}, buildBody(),
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Back leaves the screen if the navigator has something to return to; otherwise it does
    // nothing here.
    ShortcutActionManager::registerPageHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    // Needs the cards, buttons, lists and note from buildBody(), so it cannot come before the
    // frame is made.
    showSignedIn(false, QString());
    // A delay of 0 puts the first check after the constructor, when the caller has had a chance to
    // connect to settled.
    m_clock->after(0, this, [this] { checkAuthenticationStatus(); });
    scheduleCheck();
}

QWidget *GmailDashboard::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->addWidget(statusCard());
    auto *stats = new QHBoxLayout;
    // The object names given here are the keys by which loadEmailData() finds the figure labels
    // again; the two places must agree.
    stats->addWidget(statCard(QStringLiteral("Total Emails"), "gmailStat_total"));
    stats->addWidget(statCard(QStringLiteral("Unread"), "gmailStat_unread"));
    stats->addWidget(statCard(QStringLiteral("Important"), "gmailStat_important"));
    stats->addWidget(statCard(QStringLiteral("Storage Used"), "gmailStat_storage", true));
    column->addLayout(stats);

    auto *tools = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("gmailSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search emails..."));
    connect(m_search, &QLineEdit::textChanged, this, [this] { showLists(); });
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("gmailFilter"));
    // Filled before the signal is connected: adding the first item selects it and emits
    // currentTextChanged, and showLists() would then use m_tabs before it exists.
    m_filter->addItems(filterOptions());
    connect(m_filter, &QComboBox::currentTextChanged, this, [this] { showLists(); });
    m_compose = button(QStringLiteral("✉ Compose"), "gmailCompose");
    connect(m_compose, &QPushButton::clicked, this, &GmailDashboard::showComposeEmailDialog);
    QPushButton *refresh = button(QStringLiteral("⟳ Refresh"), "gmailRefresh");
    connect(refresh, &QPushButton::clicked, this, [this] {
        // Read before the check is started, so the decision to load rests on the state at the time
        // of the click.
        const bool wasSignedIn = m_signedIn;
        checkAuthenticationStatus();
        if (wasSignedIn)
            loadEmailData();
    });
    tools->addWidget(m_search, 1);
    tools->addWidget(m_filter);
    tools->addWidget(m_compose);
    tools->addWidget(refresh);
    column->addLayout(tools);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("gmailTabs"));
    // This order is the one showLists() relies on: it addresses the tabs by index 0 to 3 and casts
    // their pages to QListWidget.
    for (const char *name : {"Inbox", "Sent", "Drafts", "Spam"}) {
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("gmailList_") + QLatin1String(name));
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            // The record is copied out of the item first, because showLists() clears the list and
            // so deletes the clicked item before the details open.
            const Row record = item->data(Qt::UserRole).toMap();
            m_selectedId = record.value("id").toString();
            showLists();
            showEmailDetails(record);
        });
        m_tabs->addTab(list, QLatin1String(name));
    }
    // Shares the space with the lists: showLists() shows the note when there is something to say
    // and the lists when its text is empty.
    m_contentNote = line(QString(), "gmailContentNote");
    m_contentNote->setAlignment(Qt::AlignCenter);
    column->addWidget(m_tabs, 1);
    column->addWidget(m_contentNote, 1);
    return body;
}

// Builds both the signed-in and the signed-out card; showSignedIn() later shows one and hides the
// other, so neither has to be rebuilt.
QWidget *GmailDashboard::statusCard()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    m_signedInCard = new QWidget;
    m_signedInCard->setObjectName(QStringLiteral("gmailSignedInCard"));
    m_signedInCard->setProperty("look", "gmailStatusCard");
    m_signedInCard->setProperty("tone", "teal");
    auto *inColumn = new QVBoxLayout(m_signedInCard);
    inColumn->addWidget(line(QStringLiteral("✔ Gmail authenticated successfully!")));
    m_addressLine = line(QString(), "gmailAddressLine");
    inColumn->addWidget(m_addressLine);
    m_signedOutCard = new QWidget;
    m_signedOutCard->setObjectName(QStringLiteral("gmailSignedOutCard"));
    m_signedOutCard->setProperty("look", "gmailStatusCard");
    m_signedOutCard->setProperty("tone", "warning");
    auto *outColumn = new QVBoxLayout(m_signedOutCard);
    outColumn->addWidget(line(QStringLiteral("ⓘ Gmail authentication required.")));
    // The text is chosen once, here: without a client id, signing in is not possible and the note
    // says why.
    outColumn->addWidget(line(
        m_hasClientId ? QStringLiteral("Please authenticate to access your emails.") : notSetUpText,
        "gmailSignInNote"));
    auto *buttons = new QHBoxLayout;
    m_authenticate = button(QStringLiteral("Authenticate"), "gmailAuthenticate");
    connect(m_authenticate, &QPushButton::clicked, this, [this] {
        Console::print(QStringLiteral("💆 AUTHENTICATE BUTTON CLICKED!"));
        showAuthenticationDialog();
    });
    QPushButton *check = button(QStringLiteral("Check Status"), "gmailCheckStatus");
    connect(check, &QPushButton::clicked, this, &GmailDashboard::forceRefreshAuthentication);
    buttons->addWidget(m_authenticate);
    buttons->addWidget(check);
    buttons->addStretch();
    outColumn->addLayout(buttons);
    column->addWidget(m_signedInCard);
    column->addWidget(m_signedOutCard);
    return box;
}

// Makes a titled card whose figure starts at "0". The name goes to the figure label, not the card,
// since that label is what gets updated after a load; sample adds a mark for an estimated figure.
QWidget *GmailDashboard::statCard(const QString &title, const char *name, bool sample)
{
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->addWidget(line(title), 1);
    if (sample) {
        // The mailbox reports no storage: the figure assumes 25,000 bytes a message.
        QLabel *mark = line(QStringLiteral("Sample"), "gmailStorageSample");
        mark->setProperty("look", "gmailSampleMark");
        mark->setToolTip(QStringLiteral("An estimate of 25,000 bytes a message, not the "
                                        "mailbox's own figure"));
        head->addWidget(mark);
    }
    column->addLayout(head);
    QLabel *value = line(QStringLiteral("0"), name);
    value->setProperty("look", "gmailFigure");
    column->addWidget(value);
    return card;
}

// The one place that changes m_signedIn and m_address, with the widgets that depend on them. It is
// also called with the current values when just m_authenticating has changed, to redraw the
// button.
void GmailDashboard::showSignedIn(bool signedIn, const QString &address)
{
    m_signedIn = signedIn;
    // An address passed along with a signed-out state is dropped, so no stale account name stays
    // on view.
    m_address = signedIn ? address : QString();
    m_signedInCard->setVisible(signedIn);
    m_signedOutCard->setVisible(!signedIn);
    m_addressLine->setText(
        m_address.isEmpty() ? QString() : QStringLiteral("Logged in as: ") + m_address);
    m_addressLine->setVisible(!m_address.isEmpty());
    m_compose->setEnabled(signedIn);
    // Disabled while a sign-in is running, so a second one cannot be started from this button, and
    // when there is no client id.
    m_authenticate->setEnabled(!m_authenticating && m_hasClientId);
    m_authenticate->setText(
        m_authenticating ? QStringLiteral("…") : QStringLiteral("Authenticate"));
    showLists();
}

// Redraws the note and the four lists from memory. It runs on each keystroke in the search field,
// on a filter change and after state changes, so it must not fetch.
void GmailDashboard::showLists()
{
    // The first matching case wins: loading hides the other notes, a missing client id is named
    // before the request to sign in, and "No emails found" needs a signed-in state with inbox and
    // sent both empty.
    const QString note = m_loading      ? QStringLiteral("Loading emails…")
        : !m_signedIn && !m_hasClientId ? notSetUpText
        : !m_signedIn ? QStringLiteral("Please authenticate with Gmail to view your emails.")
        : m_inbox.isEmpty() && m_sent.isEmpty()
        ? QStringLiteral("No emails found\nTry refreshing or check your Gmail account")
        : QString();
    m_contentNote->setText(note);
    m_contentNote->setVisible(!note.isEmpty());
    // The parent of a page is the tab widget's inner stack, so the page area is hidden while the
    // tab bar stays.
    m_tabs->widget(0)->parentWidget()->setVisible(note.isEmpty());
    // One row per tab, in tab order. Inbox and Spam name the sender, Sent and Drafts the
    // recipient; Spam ignores the search and the filter.
    const struct
    {
        const RowList *records;
        bool showSender;
        bool filtered;
    } lists[] {{&m_inbox, true, true}, {&m_sent, false, true}, {&m_drafts, false, true},
        {&m_spam, true, false}};
    for (int tab = 0; tab < 4; ++tab) {
        auto *list = static_cast<QListWidget *>(m_tabs->widget(tab));
        // Clearing deletes the old items, so pointers to them must not be kept across this call.
        list->clear();
        const RowList shown = lists[tab].filtered ? GmailMailboxFigures::filtered(
                                  *lists[tab].records, m_search->text(), m_filter->currentText())
                                                  : *lists[tab].records;
        for (const Row &record : shown) {
            const QString who = record.value(lists[tab].showSender ? "from" : "to").toString();
            QString marks;
            if (record.value("isImportant").toBool())
                marks += QStringLiteral(" ❗");
            if (record.value("isStarred").toBool())
                marks += QStringLiteral(" ★");
            if (record.value("hasAttachments").toBool())
                marks += QStringLiteral(" 📎");
            auto *item
                = new QListWidgetItem(who + marks + u'\n' + record.value("subject").toString()
                    + QStringLiteral("   ") + mailDate(record.value("timestamp")));
            // The whole record travels with the item, so a click can open the details without
            // searching the lists, whose rows may be filtered.
            item->setData(Qt::UserRole, record);
            QFont font = item->font();
            // Unread mail is bold. A record without an isRead value reads as false and so counts
            // as unread.
            font.setBold(!record.value("isRead").toBool());
            item->setFont(font);
            item->setSelected(record.value("id").toString() == m_selectedId);
            list->addItem(item);
        }
    }
}

// Checks quietly and updates the screen, with no message to the user; forceRefreshAuthentication()
// is the variant that reports its result.
void GmailDashboard::checkAuthenticationStatus()
{
    runAsync(
        this, [] { return checkSignIn(); },
        [this](const AsyncResult<SignInState> &result) {
            // A check that fails is treated as signed out, with an empty address.
            const SignInState state = result.valueOr({});
            showSignedIn(state.signedIn, state.address);
            if (state.signedIn)
                m_clock->after(500, this, [this] { loadEmailData(); });
            emit settled();
        });
}

// Repeats by arming a fresh one-shot timer after each tick. The next tick is set without waiting
// for the answer of the current one.
void GmailDashboard::scheduleCheck()
{
    m_clock->after(kCheckMs, this, [this] {
        runAsync(
            this, [] { return GmailOAuthHelper::isAuthenticated(); },
            [this](const AsyncResult<bool> &result) {
                // A failed check is ignored, so a passing error does not sign the screen out. An
                // answer equal to m_signedIn does nothing; false turning to true, or the reverse,
                // starts the full check that also reads the address.
                if (result.ok() && result.value() != m_signedIn)
                    checkAuthenticationStatus();
            });
        scheduleCheck();
    });
}

// Fetches the four folders and the storage estimate in one background step, then replaces the
// lists and figures together. If the fetch fails, the earlier records stay on view.
void GmailDashboard::loadEmailData()
{
    // Set before the redraw so the loading note shows at once.
    m_loading = true;
    showLists();
    runAsync(
        this,
        [] {
            LoadedMail out;
            // Checked again inside the work, since the sign-in may have ended after the load was
            // requested; the fetches are then skipped.
            out.signedIn = GmailOAuthHelper::isAuthenticated();
            if (!out.signedIn)
                return out;
            out.inbox = GmailAccess::fetchEmails(10, QStringLiteral("in:inbox"));
            out.sent = GmailAccess::fetchEmails(5, QStringLiteral("in:sent"));
            out.drafts = GmailAccess::fetchEmails(5, QStringLiteral("in:drafts"));
            out.spam = GmailAccess::fetchEmails(5, QStringLiteral("in:spam"));
            out.storageGb = GmailMailboxFigures::fetchStorageUsedGb();
            return out;
        },
        [this](const AsyncResult<LoadedMail> &result) {
            // Cleared ahead of the three outcomes below, since showLists() would otherwise keep
            // showing the loading note.
            m_loading = false;
            if (!result.ok()) {
                showLists();
                MessageComponent::error(
                    this, QStringLiteral("Failed to load emails: ") + result.error());
                return emit settled();
            }
            // A completed load that found no sign-in asks the user to authenticate and leaves the
            // records untouched.
            if (!result.value().signedIn) {
                showLists();
                showAuthenticationDialog();
                return emit settled();
            }
            m_inbox = result.value().inbox;
            m_sent = result.value().sent;
            m_drafts = result.value().drafts;
            m_spam = result.value().spam;
            // Spam is not passed in, so it has no part in the three counts.
            const auto counts = GmailMailboxFigures::counts(m_inbox, m_sent, m_drafts);
            // The labels are found by the names set in buildBody(); a changed name would give a
            // null pointer here.
            findChild<QLabel *>("gmailStat_total")->setText(QString::number(counts.total));
            findChild<QLabel *>("gmailStat_unread")->setText(QString::number(counts.unread));
            findChild<QLabel *>("gmailStat_important")->setText(QString::number(counts.important));
            // Rounded to one decimal: 0.27 is shown as "0.3 GB".
            findChild<QLabel *>("gmailStat_storage")
                ->setText(
                    QString::number(result.value().storageGb, 'f', 1) + QStringLiteral(" GB"));
            showLists();
            // The message adds up inbox and sent: with 7 in the inbox, 5 sent and 3 drafts it says
            // 12.
            MessageComponent::success(this,
                QStringLiteral("%1 emails loaded successfully!")
                    .arg(m_inbox.size() + m_sent.size()));
            emit settled();
        });
}

void GmailDashboard::showAuthenticationDialog()
{
    // Without a client id the browser could only show the provider's error page.
    if (!m_hasClientId)
        return void(MessageComponent::warning(this, notSetUpText, 4000));
    QPushButton *cancel = button(QStringLiteral("Cancel"), "gmailAuthCancel");
    QPushButton *go = button(QStringLiteral("Authenticate"), "gmailAuthGo");
    QWidget *card = dialogCard(QStringLiteral("Gmail Authentication Required"),
        line(QStringLiteral("To access your Gmail account, you need to authenticate with Google. "
                            "This will open your browser to authorize the application.")),
        {cancel, go});
    // Not dismissible, so the user has to answer with one of the two buttons.
    BottomSheet *sheet = BottomSheet::open(
        this, card, {.dismissible = false, .placement = BottomSheet::Placement::Center});
    // No sheet was opened, so there is nothing to connect the buttons to.
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    // The dialog is closed before the sign-in starts, so it is not left open while the browser is
    // in use.
    connect(go, &QPushButton::clicked, sheet, [this, sheet] {
        sheet->finish(true);
        authenticateWithGmail();
    });
}

// Obtains a code through the browser, exchanges it for a token and then reads the address, in one
// background step. The flags in Outcome tell the callback how far it got.
void GmailDashboard::authenticateWithGmail()
{
    // Set before the redraw, which then disables the button and shows "…" on it.
    m_authenticating = true;
    showSignedIn(m_signedIn, m_address);
    struct Outcome
    {
        bool gotCode = false;
        bool exchanged = false;
        QString address;
    };
    runAsync(
        this,
        [] {
            Outcome out;
            const auto code = GmailOAuthHelper::authenticateWithLocalServer();
            out.gotCode = code.has_value();
            // The exchange is tried just when a code arrived, so exchanged implies gotCode and the
            // callback can test them in that order.
            if (code)
                out.exchanged = GmailOAuthHelper::exchangeCodeForToken(*code);
            if (out.exchanged)
                if (const auto profile = GmailOAuthHelper::getUserProfile())
                    out.address = profile->value("emailAddress").toString();
            return out;
        },
        [this](const AsyncResult<Outcome> &result) {
            // Reset before the branches, as each of them calls showSignedIn(), which enables the
            // button again.
            m_authenticating = false;
            if (!result.ok()) {
                showSignedIn(m_signedIn, m_address);
                MessageComponent::error(
                    this, QStringLiteral("Authentication error: ") + result.error(), 4000);
            } else if (!result.value().gotCode) {
                // No code means nothing was changed, so the earlier state is kept. By contrast, a
                // code whose exchange fails, with gotCode true and exchanged false, puts the
                // screen in the signed-out state.
                showSignedIn(m_signedIn, m_address);
                MessageComponent::warning(
                    this, QStringLiteral("Authentication was cancelled or failed."), 4000);
            } else if (!result.value().exchanged) {
                showSignedIn(false, QString());
                MessageComponent::error(
                    this, QStringLiteral("Authentication failed. Please try again."), 4000);
            } else {
                showSignedIn(true, result.value().address);
                m_clock->after(500, this, [this] { loadEmailData(); });
                MessageComponent::success(this,
                    QStringLiteral("Gmail authentication successful! Logged in as: ") + m_address,
                    3000);
            }
            emit settled();
        });
}

// Answers the "Check Status" button: the same check as checkAuthenticationStatus(), but it loads
// the mail without the half-second wait and tells the user the result either way.
void GmailDashboard::forceRefreshAuthentication()
{
    runAsync(
        this, [] { return checkSignIn(); },
        [this](const AsyncResult<SignInState> &result) {
            const SignInState state = result.valueOr({});
            // Comes before the messages, since the success text reads the address from m_address.
            showSignedIn(state.signedIn, state.address);
            if (state.signedIn) {
                loadEmailData();
                MessageComponent::info(
                    this, QStringLiteral("Authentication refreshed! Logged in as: ") + m_address);
            } else {
                MessageComponent::warning(
                    this, QStringLiteral("Not authenticated. Please authenticate first."));
            }
            emit settled();
        });
}

void GmailDashboard::showEmailDetails(const Row &record)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(line(QStringLiteral("From: ") + record.value("from").toString()));
    column->addWidget(line(QStringLiteral("Date: ") + mailDate(record.value("timestamp"))));
    auto *body = new QTextEdit;
    body->setObjectName(QStringLiteral("gmailMessageBody"));
    body->setReadOnly(true);
    // Set as plain text, so markup in a mail body is shown as written and not rendered.
    body->setPlainText(record.value("body").toString());
    column->addWidget(body, 1);
    QPushButton *close = button(QStringLiteral("Close"), "gmailMessageClose");
    QPushButton *reply = button(QStringLiteral("Reply"), "gmailMessageReply");
    BottomSheet *sheet = BottomSheet::open(this,
        dialogCard(record.value("subject").toString(), content, {close, reply}),
        {.placement = BottomSheet::Placement::Center});
    if (!sheet)
        return;
    connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    // The record is captured by value: the click comes after this method has returned. The details
    // close before the compose dialog opens.
    connect(reply, &QPushButton::clicked, sheet, [this, sheet, record] {
        sheet->finish(true);
        composeReply(record);
    });
}

// Fills the compose members and opens the dialog, which reads them. Text left there from an
// earlier message is replaced.
void GmailDashboard::composeReply(const Row &record)
{
    m_to = record.value("from").toString();
    m_subject = QStringLiteral("Re: ") + record.value("subject").toString();
    // The two leading line breaks leave room above the quoted text for the answer. A mail titled
    // "Rent" becomes "Re: Rent" with its body below the marker line.
    m_body = QStringLiteral("\n\n--- Original Message ---\n") + record.value("body").toString();
    showComposeEmailDialog();
}

// Opens the compose dialog on the text held in m_to, m_subject and m_body. Cancelling leaves these
// members alone, so the next opening shows the same text again.
void GmailDashboard::showComposeEmailDialog()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("gmailComposeDialog"));
    auto *column = new QVBoxLayout(content);
    auto *to = new QLineEdit(m_to);
    to->setObjectName(QStringLiteral("gmailComposeTo"));
    to->setPlaceholderText(QStringLiteral("To"));
    auto *subject = new QLineEdit(m_subject);
    subject->setObjectName(QStringLiteral("gmailComposeSubject"));
    subject->setPlaceholderText(QStringLiteral("Subject"));
    auto *body = new QTextEdit;
    body->setObjectName(QStringLiteral("gmailComposeBody"));
    body->setPlaceholderText(QStringLiteral("Compose your message..."));
    body->setPlainText(m_body);
    // Edits are copied to the members as they are typed, so sending and reopening do not depend on
    // the input widgets, which belong to the dialog.
    connect(to, &QLineEdit::textChanged, this, [this](const QString &text) { m_to = text; });
    connect(
        subject, &QLineEdit::textChanged, this, [this](const QString &text) { m_subject = text; });
    connect(body, &QTextEdit::textChanged, this, [this, body] { m_body = body->toPlainText(); });
    auto *attachments = new QHBoxLayout;
    attachments->addWidget(line(QStringLiteral("No attachments added")), 1);
    QPushButton *addFiles = button(QStringLiteral("Add Files"), "gmailAddFiles");
    connect(addFiles, &QPushButton::clicked, this,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("Attaching files")); });
    attachments->addWidget(addFiles);
    column->addWidget(to);
    column->addWidget(subject);
    column->addLayout(attachments);
    column->addWidget(body, 1);
    QPushButton *cancel = button(QStringLiteral("Cancel"), "gmailComposeCancel");
    QPushButton *draft = button(QStringLiteral("Save Draft"), "gmailSaveDraft");
    QPushButton *send = button(QStringLiteral("Send Email"), "gmailSendEmail");
    QWidget *card = dialogCard(QStringLiteral("Compose New Email"), content, {cancel, draft, send});
    // Falls back to this widget's own size when it is not inside a navigator.
    const QSize window = Navigator::of(this) ? Navigator::of(this)->size() : size();
    // Takes 80 % of the width and 85 % of the height, replacing the minimum width from
    // dialogCard(): a window of 1000 by 800 gives 800 by 680. Multiplying before dividing keeps
    // the integer result from becoming 0.
    card->setMinimumSize(window.width() * 8 / 10, window.height() * 85 / 100);
    BottomSheet *sheet = BottomSheet::open(
        this, card, {.dismissible = false, .placement = BottomSheet::Placement::Center});
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    connect(draft, &QPushButton::clicked, sheet, [this, sheet] {
        sheet->finish(false);
        // Nothing is stored: say so, and where the text is kept.
        MessageComponent::warning(this,
            QStringLiteral("Drafts are not saved: the text stays in the compose fields until this "
                           "screen closes."),
            4000);
    });
    connect(send, &QPushButton::clicked, sheet, [this, sheet] {
        // With no recipient the sheet stays open, so the user can fill in the field and send
        // again.
        if (m_to.isEmpty())
            return void(MessageComponent::error(
                this, QStringLiteral("Please enter recipient email"), 4000));
        // Closed first, so that the progress sheet is not opened on top of it; sendComposed()
        // takes the text from the members.
        sheet->finish(true);
        sendComposed();
    });
}

// Sends the text in the compose members behind a progress sheet that the user cannot dismiss; the
// callback closes it on success and failure alike.
void GmailDashboard::sendComposed()
{
    BottomSheet *progress = BottomSheet::open(this, line(QStringLiteral("Sending email...")),
        {.dismissible = false, .placement = BottomSheet::Placement::Center});
    // Copied into locals so the background work does not read members that the interface may
    // change meanwhile.
    const QString to = m_to, subject = m_subject, body = m_body;
    runAsync(
        this, [=] { return GmailAccess::sendEmail(to, subject, body); },
        [this, progress](const AsyncResult<bool> &result) {
            // The sheet may not have opened; sending goes on without it.
            if (progress)
                progress->finish(QVariant());
            // Success needs both a call without an error and a true answer. The fields are emptied
            // just then; after a failure they keep the text for another try.
            if (result.ok() && result.value()) {
                m_to.clear();
                m_subject.clear();
                m_body.clear();
                MessageComponent::success(this, QStringLiteral("✔ Email sent successfully!"), 4000);
            } else {
                // The reason is added when there is an error text: an error "timeout" gives "
                // (timeout)", while a plain false answer adds nothing.
                const QString why
                    = result.ok() ? QString() : QStringLiteral(" (") + result.error() + u')';
                MessageComponent::error(
                    this, QStringLiteral("Failed to send email. Please try again.") + why, 4000);
            }
            emit settled();
        });
}

} // namespace torvane
