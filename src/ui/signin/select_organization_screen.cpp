/*
 * Shows the signed-in user's organizations and leads from there to opening or creating one and to
 * signing in and out. loadCompanies() is the hub: sign-in, account changes, web sign-up, the
 * wizard's end and logout all come back to it. It fetches on a worker through fetchAndConvert(),
 * and its callback fills m_organizations and picks the empty or the list page of m_body. A click
 * on a card passes that row to a PasswordBottomSheet. The session and the saved profiles are
 * shared state outside the screen, so they have to be updated before a reload starts.
 */
#include "select_organization_screen.h"

#include "password_bottom_sheet.h"
#include "sign_in_dialog.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/text_sanitizer.h"
#include "services/base/organization_service.h"
#include "services/signin/organization_map_builder.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/onboarding/create_organization_screen.h"
#include "ui/signin/profile_switcher.h"
#include "ui/signin/support_bottom_sheet.h"
#include "ui/signin/web_sign_up_poller.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace torvane {

namespace {
// The values are the page indices in m_body, so the constructor has to add its pages in this same
// order: loading label, empty page, scroll area.
enum Page { LoadingPage, EmptyPage, ListPage };

// Runs on the worker of loadCompanies(), so it touches no widget and reports failure by throwing.
// Without a session, or with one of another user than the active profile's, it gives no rows at
// all.
RowList fetchAndConvert()
{
    const std::optional<cloud::AuthSession> session = SupabaseService::getCurrentSession();
    if (!session)
        throw std::runtime_error("Authentication required");
    const std::optional<UserProfile> active = AppState::multiUser()->activeProfile();
    // The restored session must be the active profile's; its password is never kept to retry.
    if (active && active->userId != session->user.id)
        throw std::runtime_error("Authentication required");
    RowList maps;
    for (const Row &row : OrganizationService::getOrganizationsByUserId(session->user.id)) {
        // The try stands inside the loop so that a row that can't be converted costs only itself:
        // of five rows with one bad, four are returned.
        try {
            maps.append(OrganizationMapBuilder::convert(row));
        } catch (const std::exception &error) {
            Console::print(QStringLiteral("Error converting organization: %1")
                               .arg(QString::fromUtf8(error.what())));
        }
    }
    return maps;
}

// The name line is always there, even when empty, while the others appear only with a value: a row
// with a name and telNo gives two lines, one with all four fields gives four.
QString cardText(const Row &map)
{
    QStringList lines {
        TextSanitizer::sanitize(map.value(QStringLiteral("organizationName")).toString())};
    for (const char *key : {"address", "gstinNumber", "telNo"}) {
        const QString value = map.value(QString::fromLatin1(key)).toString();
        if (!value.isEmpty())
            lines.append(TextSanitizer::sanitize(value));
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

SelectOrganizationScreen::SelectOrganizationScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("selectOrganizationScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "pageBase");
    auto *layout = new QVBoxLayout(this);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Select Organization"), this);
    title->setProperty("look", "organizationTitle");
    m_accountLabel = new GlyphLabel(this);
    m_accountLabel->setObjectName(QStringLiteral("accountLabel"));
    titles->addWidget(title);
    titles->addWidget(m_accountLabel);
    header->addLayout(titles, 1);
    auto *viewToggle = new QPushButton(QStringLiteral("List View"), this);
    viewToggle->setObjectName(QStringLiteral("viewToggleButton"));
    // The button names the view it would switch to. Redrawing is held back during a load or with
    // an empty list, because showOrganizations() would bring up the list page over the loading or
    // empty page.
    connect(viewToggle, &QPushButton::clicked, this, [this, viewToggle] {
        m_view = m_view == View::Cards ? View::List : View::Cards;
        viewToggle->setText(
            m_view == View::Cards ? QStringLiteral("List View") : QStringLiteral("Card View"));
        if (!m_isLoading && !m_organizations.isEmpty())
            showOrganizations();
    });
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QPushButton::clicked, this, &SelectOrganizationScreen::loadCompanies);
    auto *addAccount = new QPushButton(this);
    m_addAccountButton = addAccount;
    addAccount->setObjectName(QStringLiteral("addAccountButton"));
    // Needs m_addAccountButton, so it comes after that is set. The logout button doesn't exist
    // yet, which is why the method checks it for null; the first load's callback sets its
    // visibility.
    showSignedInState();
    connect(
        addAccount, &QPushButton::clicked, this, &SelectOrganizationScreen::showCloudLoginDialog);
    m_logoutButton = new QPushButton(QStringLiteral("Logout"), this);
    m_logoutButton->setObjectName(QStringLiteral("logoutButton"));
    connect(m_logoutButton, &QPushButton::clicked, this, &SelectOrganizationScreen::handleLogout);
    auto *switcher = new ProfileSwitcher(this);
    connect(
        switcher, &ProfileSwitcher::accountChanged, this, &SelectOrganizationScreen::loadCompanies);
    // The reload comes first so that the list of the previous account is gone from the page before
    // the dialog opens over it.
    connect(switcher, &ProfileSwitcher::signInRequired, this, [this] {
        loadCompanies();
        showCloudLoginDialog();
    });
    auto *create = new QPushButton(QStringLiteral("Create New Organization"), this);
    create->setObjectName(QStringLiteral("createOrganizationButton"));
    connect(create, &QPushButton::clicked, this,
        &SelectOrganizationScreen::showCreateOrganizationSheet);
    auto *support = new QPushButton(QStringLiteral("Support"), this);
    support->setObjectName(QStringLiteral("supportButton"));
    connect(support, &QPushButton::clicked, this,
        [this] { showSupportBottomSheet(this, QStringLiteral("Dud - Auth SO")); });
    m_poller = new WebSignUpPoller(nullptr, this);
    // While polling, the loading page serves as the sync notice. When polling ends with no load
    // running, the page is chosen from the list at hand; with one running, that load's callback
    // chooses it, so switching here would only flash an old list.
    connect(m_poller, &WebSignUpPoller::pollingChanged, this, [this](bool polling) {
        m_loadingLabel->setText(polling ? QStringLiteral("Syncing with web...")
                                        : QStringLiteral("Loading organizations..."));
        if (polling)
            m_body->setCurrentIndex(LoadingPage);
        else if (!m_isLoading)
            m_organizations.isEmpty() ? showEmptyState() : showOrganizations();
    });
    connect(m_poller, &WebSignUpPoller::signedIn, this,
        [this](const cloud::AuthResult &result, const QString &email) {
            // Saved before the load starts, because fetchAndConvert() reads the active profile on
            // its worker.
            saveUserProfile(result, email);
            loadCompanies();
            MessageComponent::success(
                this, QStringLiteral("Welcome! Auto-logged in from web \U0001F389"), 4000);
        });
    connect(m_poller, &WebSignUpPoller::newOrganization, this, [this] {
        loadCompanies();
        MessageComponent::success(
            this, QStringLiteral("New organization detected! \U0001F389"), 4000);
    });
    connect(m_poller, &WebSignUpPoller::failed, this,
        [this](const QString &message) { MessageComponent::error(this, message); });
    // This order is the order in the header. The cast gives the list a single element type, since
    // ProfileSwitcher is a subclass.
    for (QPushButton *button : {static_cast<QPushButton *>(switcher), viewToggle, refresh, create,
             support, addAccount, m_logoutButton})
        header->addWidget(button);
    layout->addLayout(header);

    m_body = new QStackedWidget(this);
    auto *loading = new GlyphLabel(QStringLiteral("Loading organizations..."), m_body);
    loading->setObjectName(QStringLiteral("loadingLabel"));
    m_loadingLabel = loading;
    loading->setAlignment(Qt::AlignCenter);
    m_body->addWidget(loading);

    auto *empty = new QWidget(m_body);
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    m_emptyTitle = new GlyphLabel(empty);
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyTitle->setProperty("look", "signinHeadline");
    m_emptyText = new GlyphLabel(empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_loginButton = new QPushButton(QStringLiteral("Login to Continue"), empty);
    m_loginButton->setObjectName(QStringLiteral("loginToContinueButton"));
    connect(m_loginButton, &QPushButton::clicked, this,
        &SelectOrganizationScreen::showCloudLoginDialog);
    emptyLayout->addWidget(m_emptyTitle);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addWidget(m_loginButton, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    m_body->addWidget(empty);

    auto *scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    m_listPage = new QWidget(scroll);
    m_grid = new QGridLayout(m_listPage);
    m_grid->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_listPage);
    m_body->addWidget(scroll);
    layout->addWidget(m_body, 1);

    m_body->setCurrentIndex(LoadingPage);
    // The saved profiles have to be read before the load, which compares the session with the
    // active one.
    AppState::multiUser()->loadProfiles();
    loadCompanies();
}

// Shows the loading page, fetches on a worker and redraws from the result. It can be called again
// while a load runs: each call takes a new number, and if two hold 4 and 5, the callback of 4
// finds 5 in m_loadGeneration and leaves everything as it is, whichever finishes first.
void SelectOrganizationScreen::loadCompanies()
{
    m_isLoading = true;
    m_body->setCurrentIndex(LoadingPage);
    const quint64 generation = ++m_loadGeneration;
    runAsync(
        this, [] { return fetchAndConvert(); },
        [this, generation](const AsyncResult<RowList> &result) {
            // Only the load started last may fill the list.
            if (generation != m_loadGeneration)
                return;
            m_isLoading = false;
            if (result.ok()) {
                m_organizations = result.value();
                // Set only on success, so after a failed load startFromWeb() still gets the last
                // count that was read, not zero.
                m_knownOrganizationCount = static_cast<int>(m_organizations.size());
            } else {
                // Drops the old rows, so no card of an earlier account is drawn after a failure.
                m_organizations.clear();
            }
            const std::optional<QString> email = SupabaseService::getCurrentUserEmail();
            m_accountLabel->setText(email ? TextSanitizer::sanitize(*email) : QString());
            showSignedInState();
            if (m_organizations.isEmpty())
                showEmptyState();
            else
                showOrganizations();
        });
}

void SelectOrganizationScreen::showSignedInState()
{
    const bool signedIn = SupabaseService::isAuthenticated();
    if (m_logoutButton)
        m_logoutButton->setVisible(signedIn);
    // "another" only once there is one.
    m_addAccountButton->setText(
        signedIn ? QStringLiteral("Add another account") : QStringLiteral("Add an account"));
}

// Also the end of a failed load, whose list is cleared. The sign-in state chooses between the
// texts, and the login button shows only when signed out.
void SelectOrganizationScreen::showEmptyState()
{
    const bool signedIn = SupabaseService::isAuthenticated();
    m_emptyTitle->setText(
        signedIn ? QStringLiteral("No organizations found") : QStringLiteral("Login Required"));
    m_emptyText->setText(signedIn ? QStringLiteral("Create your first organization to get started.")
                                  : QStringLiteral("Please login to access your organizations."));
    m_loginButton->setVisible(!signedIn);
    m_body->setCurrentIndex(EmptyPage);
}

void SelectOrganizationScreen::showOrganizations()
{
    // takeAt() only unhooks the item from the layout; the card stays a child of m_listPage and has
    // to be deleted too, or old cards would remain on the page among the new ones.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int columns = m_view == View::Cards ? 3 : 1;
    for (int i = 0; i < m_organizations.size(); ++i) {
        auto *card = new QPushButton(cardText(m_organizations[i]), m_listPage);
        card->setObjectName(QStringLiteral("organizationCard_%1").arg(i));
        card->setMinimumHeight(m_view == View::Cards ? 120 : 56);
        card->setProperty("look", "organizationCard");
        connect(card, &QPushButton::clicked, this, [this, i] { openOrganization(i); });
        // Integer division gives the row and the remainder the column: with three columns, card 4
        // lands in row 1, column 1; with one column, in row 4, column 0.
        m_grid->addWidget(card, i / columns, i % columns);
    }
    m_body->setCurrentIndex(ListPage);
}

void SelectOrganizationScreen::openOrganization(int index)
{
    // Cards hold an index, and showEmptyState() leaves the old cards in the grid, so an index can
    // lie beyond the current list.
    if (index < 0 || index >= m_organizations.size())
        return;
    // A reference, so both keys stay in the stored row. They are set before the sheet is built,
    // because it takes its row by value and would miss later changes.
    Row &map = m_organizations[index];
    map.insert(QStringLiteral("dataSource"), QStringLiteral("cloud"));
    map.insert(QStringLiteral("accessType"), QStringLiteral("online"));
    BottomSheet::open(this, new PasswordBottomSheet(map));
}

void SelectOrganizationScreen::showCloudLoginDialog()
{
    // The dialog's callback may come after this screen is gone. The profile is saved even then,
    // and only the reload is skipped.
    QPointer<SelectOrganizationScreen> self(this);
    auto *dialog = new SignInDialog(SupabaseService::isAuthenticated(),
        [self](const cloud::AuthResult &result, const QString &email) {
            saveUserProfile(result, email);
            if (self)
                self->loadCompanies();
        });
    BottomSheet::open(this, dialog);
}

void SelectOrganizationScreen::saveUserProfile(
    const cloud::AuthResult &result, const QString &email)
{
    if (!result.user)
        return;
    UserProfile profile;
    profile.userId = result.user->id;
    profile.email = email;
    const QString name = result.user->userMetadata.value(QStringLiteral("name")).toString();
    // An empty name is left unset, so the switcher falls back to the e-mail's local part instead
    // of showing a blank.
    if (!name.isEmpty())
        profile.name = name;
    profile.lastLogin = QDateTime::currentDateTime();
    // The marker takes the password's place, so the password itself isn't stored. Without a
    // session both tokens are empty strings.
    profile.authData = {
        {QStringLiteral("email"), email},
        {QStringLiteral("password"), UserProfile::kSessionMarker},
        {QStringLiteral("access_token"), result.session ? result.session->accessToken : QString()},
        {QStringLiteral("refresh_token"),
            result.session ? result.session->refreshToken : QString()},
    };
    AppState::multiUser()->addProfile(profile);
    Console::done(QStringLiteral("User profile saved successfully: %1").arg(email));
}

void SelectOrganizationScreen::showCreateOrganizationSheet()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("createOrganizationSheet"));
    auto *layout = new QVBoxLayout(content);
    auto *title = new GlyphLabel(QStringLiteral("Create New Organization"), content);
    title->setProperty("look", "signinTitle");
    layout->addWidget(title);
    layout->addWidget(
        new GlyphLabel(QStringLiteral("Choose how you want to create the organization:"), content));
    auto *here = new QPushButton(QStringLiteral("Create Here"), content);
    here->setObjectName(QStringLiteral("createInAppButton"));
    layout->addWidget(here);
    connect(here, &QPushButton::clicked, this, [this, content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(QVariant());
        openCreationWizard();
    });
    auto *web = new QPushButton(QStringLiteral("Create On Web"), content);
    web->setObjectName(QStringLiteral("createOnWebButton"));
    layout->addWidget(web);
    connect(web, &QPushButton::clicked, this, [this, content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(QVariant());
        m_poller->startFromWeb(m_knownOrganizationCount);
    });
    BottomSheet::open(this, content);
}

void SelectOrganizationScreen::openCreationWizard()
{
    // Looked up before the wizard is made, so an early return leaves no wizard without an owner.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *wizard = new CreateOrganizationScreen;
    // The wizard closes, or gives way to the preview, once it is done: the list reads again.
    connect(wizard, &QObject::destroyed, this, &SelectOrganizationScreen::loadCompanies);
    navigator->push(wizard);
}

void SelectOrganizationScreen::handleLogout()
{
    if (!SupabaseService::isAuthenticated())
        return;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("logoutSheet"));
    auto *layout = new QVBoxLayout(content);
    const QString email
        = SupabaseService::getCurrentUserEmail().value_or(QStringLiteral("Unknown email"));
    auto *title = new GlyphLabel(QStringLiteral("Confirm Logout"), content);
    title->setProperty("look", "signinTitle");
    layout->addWidget(title);
    layout->addWidget(new GlyphLabel(QStringLiteral("You will be logged out from:"), content));
    auto *details = new GlyphLabel(QStringLiteral("✉ %1\n🏢 %2 organization(s)")
                                       .arg(TextSanitizer::sanitize(email))
                                       .arg(m_organizations.size()),
        content);
    details->setObjectName(QStringLiteral("logoutDetails"));
    layout->addWidget(details);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName(QStringLiteral("logoutCancelButton"));
    auto *confirm = new QPushButton(QStringLiteral("Logout"), content);
    confirm->setObjectName(QStringLiteral("logoutConfirmButton"));
    confirm->setProperty("look", "primary");
    confirm->setProperty("tone", "negative");
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    layout->addLayout(buttons);
    // The buttons are wired after opening because both handlers need the sheet. Cancel has the
    // sheet as its context, while confirm uses the screen, which performLogout() needs.
    BottomSheet *sheet = BottomSheet::open(this, content);
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
    connect(confirm, &QPushButton::clicked, this, [this, sheet] {
        sheet->finish(true);
        performLogout();
    });
}

// Signs out on a worker. If that fails, the list stays as it was and only the error shows. Saved
// profiles aren't removed here, unlike in the switcher's clearCache(), so the account can still be
// chosen there.
void SelectOrganizationScreen::performLogout()
{
    runAsync(
        this, [] { SupabaseService::signOut(); },
        [this](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Logout failed: %1").arg(result.error()));
                return;
            }
            // Accounts of the embedded store live on this computer, not in a cloud.
            MessageComponent::success(this,
                SupabaseService::usesEmbeddedStore()
                    ? QStringLiteral("Successfully logged out")
                    : QStringLiteral("Successfully logged out from cloud account"));
            // With the session gone, fetchAndConvert() throws, and the reload ends on the empty
            // page with its login button.
            loadCompanies();
        });
}

} // namespace torvane
