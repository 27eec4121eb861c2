/*
 * Draws the header button that names the active account and runs the sheets for switching, adding
 * and forgetting saved accounts. The profiles and the active one live in AppState::multiUser(),
 * the session in SupabaseService. Adding signs in on a worker and returns an AddOutcome, from
 * which the callback saves the profile, makes it active and emits accountChanged(). Switching is
 * complete at once only when the session already belongs to the chosen user; otherwise it signs
 * out and emits signInRequired(). Profile changes come before these signals, since the receiving
 * screen reads the active profile when it reloads.
 */
#include "profile_switcher.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/network_service.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/signin/profile_switch_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace torvane {

namespace {
QString localPart(const QString &email)
{
    return email.section(QLatin1Char('@'), 0, 0);
}

QString initial(const QString &email)
{
    return email.isEmpty() ? QStringLiteral("U") : email.left(1).toUpper();
}

// What the worker hands back to the callback. Three endings can be told apart: error set, signedIn
// true, or neither, when the service answered without a user. The online flag counts only beside
// an error.
struct AddOutcome
{
    bool signedIn = false;
    UserProfile profile;
    std::optional<QString> error;
    bool online = true;
};
} // namespace

ProfileSwitcher::ProfileSwitcher(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("profileSwitcherButton"));
    // The check sits in a replaceable function so that addAccount() can copy it into the worker,
    // which then needs nothing from this widget.
    m_onlineCheck = [] { return NetworkService::hasInternetConnection(); };
    setProperty("look", "profileSwitcher");
    connect(this, &QPushButton::clicked, this, &ProfileSwitcher::showAccountSwitcher);
    // The caption follows the shared profile state through this signal, so methods that change
    // profiles don't call refresh() themselves.
    connect(AppState::multiUser(), &MultiUserState::changed, this, &ProfileSwitcher::refresh);
    refresh();
}

void ProfileSwitcher::refresh()
{
    const std::optional<UserProfile> active = AppState::multiUser()->activeProfile();
    const QString email = active ? active->email : QString();
    setText(QStringLiteral("%1  %2 \u25BE")
                .arg(initial(email), active ? localPart(email) : QStringLiteral("User")));
}

// Being offline decides first, whatever the text says. After that the rules are tried from top to
// bottom and the first pattern found wins: "Too many requests on this connection" matches the
// third rule before "connection" in the fourth is tried, so it gives the message about too many
// attempts.
QString ProfileSwitcher::addFailureMessage(const QString &error, bool online)
{
    if (!online)
        return QStringLiteral("Network error. Please check your internet connection.");
    struct Rule
    {
        QStringList patterns;
        const char *message;
    };
    // Patterns must be in lower case, because the error is lowered before a case-sensitive
    // contains().
    static const Rule kRules[] = {
        {{"invalid login credentials", "invalid_credentials"},
            "Invalid email or password. Please check your credentials."},
        {{"email not confirmed"}, "Please verify your email address before signing in."},
        {{"too many requests"}, "Too many attempts. Please wait a moment and try again."},
        {{"network", "connection"}, "Network error. Please check your internet connection."},
    };
    const QString text = error.toLower();
    for (const Rule &rule : kRules) {
        for (const QString &pattern : rule.patterns) {
            if (text.contains(pattern))
                return QString::fromUtf8(rule.message);
        }
    }
    return QStringLiteral("Unable to add account. Please try again.");
}

// Finds sheets by the hidden "profileSheet" child that both account sheets carry, so other bottom
// sheets stay open. The search covers the whole window, not just this button's children.
void ProfileSwitcher::closeSheets()
{
    for (BottomSheet *sheet : window()->findChildren<BottomSheet *>()) {
        if (sheet->panel() && sheet->panel()->findChild<QWidget *>(QStringLiteral("profileSheet")))
            sheet->finish(QVariant());
    }
}

void ProfileSwitcher::showAccountSwitcher()
{
    MultiUserState *users = AppState::multiUser();
    const QList<UserProfile> profiles = users->profiles();
    const std::optional<UserProfile> active = users->activeProfile();
    Console::print(QStringLiteral("\U0001F465 Profile Switcher Debug:"));
    Console::print(QStringLiteral("   User profiles count: %1").arg(profiles.size()));
    for (int i = 0; i < profiles.size(); ++i)
        Console::print(QStringLiteral("   [%1] %2 (ID: %3)")
                           .arg(i)
                           .arg(profiles[i].email, profiles[i].userId));
    Console::print(QStringLiteral("   Active profile: %1")
                       .arg(active ? active->email : QStringLiteral("None")));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("accountSwitcherSheet"));
    // The content's own object name already tells the two sheets apart, so this hidden child
    // carries the name they share, which closeSheets() looks for.
    auto *marker = new QWidget(content);
    marker->setObjectName(QStringLiteral("profileSheet"));
    marker->hide();
    auto *layout = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Switch Account"));
    title->setProperty("look", "signinTitle");
    top->addWidget(title, 1);
    auto *plus = new QPushButton(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("switcherPlus"));
    plus->setFixedSize(28, 28);
    top->addWidget(plus);
    layout->addLayout(top);
    layout->addWidget(new GlyphLabel(QStringLiteral("Select an account to switch to:")));
    for (int i = 0; i < profiles.size(); ++i) {
        // A copy for the click handler, which runs long after this local list is gone.
        const UserProfile profile = profiles[i];
        const bool isActive = active && active->userId == profile.userId;
        auto *card = new QPushButton(
            QStringLiteral("%1   %2\n      %3%4")
                .arg(initial(profile.email), profile.name.value_or(localPart(profile.email)),
                    profile.email, isActive ? QStringLiteral("   \u2714") : QString()));
        card->setObjectName(QStringLiteral("profileCard%1").arg(i));
        card->setProperty("look", "profileCard");
        card->setProperty("chosen", isActive);
        connect(card, &QPushButton::clicked, this, [this, profile] {
            closeSheets();
            switchProfile(profile);
        });
        layout->addWidget(card);
    }
    auto *buttons = new QHBoxLayout;
    // At the limit this button is left out but the plus button stays; addAccount() applies the
    // rule again, and a saved e-mail still passes there.
    if (profiles.size() < ProfileSwitchRules::kMaxProfiles) {
        auto *add = new QPushButton(QStringLiteral("+ Add Account"));
        add->setObjectName(QStringLiteral("switcherAddAccount"));
        connect(add, &QPushButton::clicked, this, [this] {
            closeSheets();
            showAddAccount();
        });
        buttons->addWidget(add);
    }
    auto *clear = new QPushButton(QStringLiteral("Clear Cache"));
    clear->setObjectName(QStringLiteral("switcherClearCache"));
    clear->setProperty("look", "negative");
    connect(clear, &QPushButton::clicked, this, &ProfileSwitcher::clearCache);
    buttons->addWidget(clear);
    layout->addLayout(buttons);
    connect(plus, &QPushButton::clicked, this, [this] {
        closeSheets();
        showAddAccount();
    });
    BottomSheet::open(this, content);
}

void ProfileSwitcher::showAddAccount()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("addAccountSheet"));
    auto *marker = new QWidget(content);
    marker->setObjectName(QStringLiteral("profileSheet"));
    marker->hide();
    auto *layout = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Add Account"));
    title->setProperty("look", "signinTitle");
    top->addWidget(title, 1);
    auto *swap = new QPushButton(QStringLiteral("\u21C4"));
    swap->setObjectName(QStringLiteral("addAccountSwap"));
    swap->setFixedSize(28, 28);
    connect(swap, &QPushButton::clicked, this, [this] {
        closeSheets();
        showAccountSwitcher();
    });
    top->addWidget(swap);
    layout->addLayout(top);
    layout->addWidget(new GlyphLabel(QStringLiteral("Add another organization account")));
    auto *email = new QLineEdit;
    email->setObjectName(QStringLiteral("addAccountEmail"));
    email->setPlaceholderText(QStringLiteral("Email"));
    auto *password = new QLineEdit;
    password->setObjectName(QStringLiteral("addAccountPassword"));
    password->setPlaceholderText(QStringLiteral("Password"));
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(email);
    layout->addWidget(password);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("addAccountCancel"));
    connect(cancel, &QPushButton::clicked, this, &ProfileSwitcher::closeSheets);
    auto *add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("addAccountAdd"));
    connect(add, &QPushButton::clicked, this,
        [this, email, password] { addAccount(email->text(), password->text()); });
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    m_addSheet = content;
    BottomSheet::open(this, content);
}

void ProfileSwitcher::addAccount(const QString &email, const QString &password)
{
    if (email.isEmpty() || password.isEmpty())
        return;
    // Asked before the sign-in, so a refused e-mail never reaches the service.
    if (const std::optional<QString> refusal
        = ProfileSwitchRules::refuseAdd(AppState::multiUser()->profiles(), email)) {
        closeSheets();
        MessageComponent::error(this, *refusal);
        return;
    }
    // The sheet can be gone before the sign-in ends; the guarded pointer then turns null and
    // setBusy does nothing instead of reaching deleted buttons.
    QPointer<QWidget> sheet(m_addSheet);
    auto setBusy = [sheet](bool busy) {
        if (!sheet)
            return;
        for (QPushButton *button : sheet->findChildren<QPushButton *>())
            button->setEnabled(!busy);
    };
    setBusy(true);
    runAsync(
        this,
        [email, password, online = m_onlineCheck] {
            AddOutcome outcome;
            cloud::AuthResult result;
            try {
                result = SupabaseService::signInWithEmail(email, password);
            } catch (const std::exception &error) {
                outcome.error = QString::fromUtf8(error.what());
                outcome.online = online();
                return outcome;
            }
            // No user and no exception leaves signedIn false and error unset, and the callback
            // then stops silently without closing the sheet.
            if (!result.user)
                return outcome;
            outcome.signedIn = true;
            // An empty id is replaced by the e-mail, which was checked above, so the profile still
            // has a usable key for the active tick and for removal.
            outcome.profile.userId = result.user->id.isEmpty() ? email : result.user->id;
            outcome.profile.email = email;
            outcome.profile.lastLogin = QDateTime::currentDateTime();
            // The session, never the password, is what is kept.
            outcome.profile.authData = {{QStringLiteral("email"), email},
                {QStringLiteral("password"), UserProfile::kSessionMarker}};
            if (result.session) {
                outcome.profile.authData.insert(
                    QStringLiteral("access_token"), result.session->accessToken);
                outcome.profile.authData.insert(
                    QStringLiteral("refresh_token"), result.session->refreshToken);
            }
            return outcome;
        },
        [this, email, setBusy](const AsyncResult<AddOutcome> &result) {
            // Comes first so that every way out below leaves the sheet usable for another try.
            setBusy(false);
            const QString error
                = result.ok() ? result.value().error.value_or(QString()) : result.error();
            // Covers both a failure caught in the worker and one that runAsync reports itself. The
            // latter has no online flag and counts as online, so its text picks the message.
            if (!result.ok() || result.value().error) {
                Console::print(QStringLiteral("Add account error: ") + error);
                MessageComponent::error(
                    this, addFailureMessage(error, !result.ok() || result.value().online));
                return;
            }
            if (!result.value().signedIn)
                return;
            MultiUserState *users = AppState::multiUser();
            // The profile is saved, then made active, and accountChanged() comes last: the
            // screen's load accepts a session only if its user id equals the active profile's.
            users->addProfile(result.value().profile);
            Console::done(QStringLiteral("Profile added successfully to MultiUserState"));
            closeSheets();
            users->switchProfile(result.value().profile);
            MessageComponent::success(this, QStringLiteral("Added and switched to: ") + email);
            emit accountChanged();
        });
}

// The chosen profile becomes active at once, even before its password is given. If the session
// already belongs to it, nothing more is needed; otherwise the listener of signInRequired() has to
// ask.
void ProfileSwitcher::switchProfile(const UserProfile &profile)
{
    Console::print(QStringLiteral("\U0001F504 Switching to profile: ") + profile.email);
    AppState::multiUser()->switchProfile(profile);
    const std::optional<QString> current = SupabaseService::getCurrentUserId();
    if (current && *current == profile.userId) {
        MessageComponent::success(this, QStringLiteral("Switched to ") + profile.email);
        emit accountChanged();
        return;
    }
    // No password is kept: end the other account's session so nothing runs as it, then ask.
    try {
        SupabaseService::signOut();
    } catch (const std::exception &error) {
        // A failed sign-out is only logged and the password is still asked for. Meanwhile the
        // screen's load rejects the leftover session, as its user isn't the active profile's.
        Console::print(QStringLiteral("Error signing out: ") + QString::fromUtf8(error.what()));
    }
    MessageComponent::info(
        this, QStringLiteral("Enter the password of %1 to switch").arg(profile.email));
    emit signInRequired(profile.email);
}

void ProfileSwitcher::clearCache()
{
    closeSheets();
    MultiUserState *users = AppState::multiUser();
    // Ids are collected beforehand, so removing profiles can't disturb the list being walked.
    QStringList ids;
    for (const UserProfile &profile : users->profiles())
        ids << profile.userId;
    for (const QString &id : std::as_const(ids))
        users->removeProfile(id);
    try {
        SupabaseService::signOut();
        Console::print(QStringLiteral("\U0001F6AA Signed out from Supabase for hard reset"));
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error signing out: ") + QString::fromUtf8(error.what()));
    }
    MessageComponent::success(
        this, QStringLiteral("Hard reset complete - showing fresh data only"), 4000);
    emit accountChanged();
}

} // namespace torvane
