/*
 * Builds a page with a top bar above a scrolled stack of three pages, and fills the first page
 * from the organization's record. Tab clicks go through selectTab, which turns a key into the
 * index shared by kProfileTabs, the tab buttons and the stack, then restyles the page and rebuilds
 * the overview when that is the tab chosen. A rebuild draws its cards at once and starts an
 * asynchronous load, whose result reaches them only if no newer build has begun. The theme button
 * flips m_darkPanel and follows the same path of restyling first and rebuilding second.
 */
#include "ui/organization/organization_profile.h"

#include "core/console.h"
#include "services/organization/organization_profile_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/organization/profile_folders_tab.h"
#include "ui/organization/profile_social_accounts_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>

namespace torvane {

namespace {

using ProfileRows = OrganizationProfileService::Rows;

// Position ties the tabs together: entry i is the key of tab button i and of page i in m_pages. A
// new tab has to take the same place in this list, in topBar's list and in the constructor's
// addWidget calls.
const QStringList kProfileTabs
    = {QStringLiteral("organization"), QStringLiteral("folder"), QStringLiteral("accounts")};

} // namespace

// topBar has to run before selectTab, because applyPanelStyle writes to m_theme and m_tabButtons,
// which topBar creates. The overview is built, and its first load started, before the constructor
// returns. The widgets made here without a parent get one when they are added to a layout, the
// stack or the scroll area.
OrganizationProfile::OrganizationProfile(const OrganizationModel &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_bar(nullptr)
    , m_overview(new QWidget)
    , m_pages(new QStackedWidget)
    , m_content(new QWidget)
    , m_folders(new ProfileFoldersTab(organization.organizationId))
    , m_accounts(new ProfileSocialAccountsTab)
{
    setObjectName(QStringLiteral("organizationProfile"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "orgSkyPage");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = topBar();
    layout->addWidget(m_bar);
    m_overview->setObjectName(QStringLiteral("profileOverview"));
    m_overview->setAttribute(Qt::WA_StyledBackground);
    m_overview->setProperty("look", "profileOverview");
    // buildOverview reaches this layout through m_overview->layout() and casts it unchecked, so it
    // must exist before the first selectTab.
    new QVBoxLayout(m_overview);
    m_pages->addWidget(m_overview);
    m_pages->addWidget(m_folders);
    m_pages->addWidget(m_accounts);
    auto *centre = new QVBoxLayout(m_content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(m_pages);
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    // The holder fills the scroll area while resizeEvent caps the width of m_content, so on a wide
    // page the content sits centred with free space on both sides.
    row->addWidget(m_content);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("look", "clearScroll");
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);
    selectTab(m_tab);

    MasterScreenHooks hooks;
    // The folder tab's constructor draws without fetching, so its first load is left to this hook.
    // The overview needs no hook, as selectTab has already started its load.
    hooks.onOpen = {[this] { m_folders->load(); }};
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
}

void OrganizationProfile::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("OrganizationProfile"), [](const DestinationArgs &args) {
            return new OrganizationProfile(OrganizationModel::fromMap(args.organization));
        });
}

int OrganizationProfile::contentWidthFor(int windowWidth)
{
    // The bound belongs to the narrow side: 1200 gives 900 and 1201 gives 1400. The result is used
    // as a maximum, so a page of 1201 is simply filled.
    return windowWidth > 1200 ? 1400 : 900;
}

void OrganizationProfile::resizeEvent(QResizeEvent *event)
{
    // The width passed is this page's own new width, taken from the event, not that of the
    // top-level window.
    m_content->setMaximumWidth(contentWidthFor(event->size().width()));
    QWidget::resizeEvent(event);
}

QWidget *OrganizationProfile::topBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("profileTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("look", "profileBar");
    bar->setFixedHeight(80);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 20, 12);
    auto *back = new QPushButton(QStringLiteral("←"));
    back->setObjectName(QStringLiteral("profileBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QPushButton::clicked, this, [this] {
        // With no navigator found for the page, the click does nothing.
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    row->addWidget(back);
    auto *brand = new GlyphLabel(QStringLiteral("◔ Zamko"));
    brand->setProperty("textSize", "title");
    brand->setProperty("bold", true);
    row->addWidget(brand);
    row->addStretch(1);
    // Caption and object name, in the order of kProfileTabs, since the loop index also picks the
    // key.
    const QList<std::tuple<QString, QString>> tabs
        = {{QStringLiteral("▦ Organization"), QStringLiteral("profileTabOrganization")},
            {QStringLiteral("📁 Folder"), QStringLiteral("profileTabFolder")},
            {QStringLiteral("🧩 Accounts"), QStringLiteral("profileTabAccounts")}};
    for (int i = 0; i < tabs.size(); ++i) {
        auto *tab = new QPushButton(std::get<0>(tabs[i]));
        tab->setObjectName(std::get<1>(tabs[i]));
        tab->setProperty("look", "profileTab");
        tab->setMinimumHeight(38);
        // Capturing i by value binds each button to its own key: the third button, with i = 2,
        // asks for "accounts".
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(kProfileTabs[i]); });
        m_tabButtons.append(tab);
        row->addWidget(tab);
    }
    m_theme = new QPushButton;
    m_theme->setObjectName(QStringLiteral("profileToggleTheme"));
    m_theme->setToolTip(QStringLiteral("Toggle Theme"));
    m_theme->setAccessibleName(QStringLiteral("Toggle Theme"));
    connect(m_theme, &QPushButton::clicked, this, [this] {
        // The style pass marks m_overview but not its children, so the rebuild must follow it: the
        // new children are then created beneath the new state. This happens whichever tab is
        // showing, and each toggle starts another load.
        m_darkPanel = !m_darkPanel;
        applyPanelStyle();
        buildOverview();
    });
    row->addWidget(m_theme);
    return bar;
}

void OrganizationProfile::applyPanelStyle()
{
    // The glyph shows where the next click leads: a sun while the panel is dark, a moon while it
    // is light.
    m_theme->setText(m_darkPanel ? QStringLiteral("☀") : QStringLiteral("🌙"));
    // The panel's own switch stays on this screen: the application's look is left as it is.
    const QString panel = m_darkPanel ? QStringLiteral("night") : QString();
    // The ancestors first: a child's rules read its ancestors' state when it is polished.
    for (QWidget *widget : QList<QWidget *> {m_bar, m_overview} + m_bar->findChildren<QWidget *>())
        AppStyleSheet::setState(widget, "panel", panel);
    // selectTab lets only listed keys into m_tab, so exactly one button ends up chosen.
    for (int i = 0; i < m_tabButtons.size(); ++i)
        AppStyleSheet::setState(m_tabButtons[i], "chosen", kProfileTabs[i] == m_tab);
}

void OrganizationProfile::selectTab(const QString &key)
{
    // An unknown key makes indexOf return -1, which max raises to 0, so the overview opens;
    // "folder" gives 1. The cast gives both arguments of std::max the same type.
    const int index = std::max(0, static_cast<int>(kProfileTabs.indexOf(key)));
    m_tab = kProfileTabs[index];
    m_pages->setCurrentIndex(index);
    applyPanelStyle();
    // The overview is rebuilt on every selection, even when it is already showing. The other two
    // pages keep their widgets and contents.
    if (index == 0)
        buildOverview();
}

// Makes the frame of a card: the head row is layout item 0 and an empty grid is item 1. fillCard
// finds the grid by that position, so nothing may be inserted before it unless fillCard's index
// changes too.
QWidget *OrganizationProfile::infoCard(
    const QString &objectName, const QString &title, const QString &accent, bool editable)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "orgProfileCard");
    card->setProperty("edge", accent);
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    auto *caption = new GlyphLabel(title);
    caption->setProperty("textSize", "subtitle");
    caption->setProperty("bold", true);
    head->addWidget(caption, 1);
    if (editable) {
        auto *edit = new QPushButton(QStringLiteral("✎"));
        edit->setObjectName(QStringLiteral("infoCardEdit"));
        edit->setToolTip(QStringLiteral("Edit"));
        edit->setAccessibleName(QStringLiteral("Edit"));
        connect(edit, &QPushButton::clicked, this,
            [this] { selectTab(QStringLiteral("organization")); });
        head->addWidget(edit);
    }
    column->addLayout(head);
    column->addLayout(new QGridLayout);
    return card;
}

// Clearing the grid first lets one card be filled twice, with placeholders and later with loaded
// rows. The cast is unchecked, so the card has to come from infoCard. Rows keep the order of the
// list, and a key such as "Name" is shown as "Name:".
void OrganizationProfile::fillCard(QWidget *card, const ProfileRows &rows)
{
    auto *grid = static_cast<QGridLayout *>(card->layout()->itemAt(1)->layout());
    clearLayout(grid);
    grid->setColumnMinimumWidth(0, 120);
    for (int i = 0; i < rows.size(); ++i) {
        auto *key = new GlyphLabel(rows[i].first + QLatin1Char(':'));
        key->setObjectName(QStringLiteral("infoKey"));
        auto *value = new GlyphLabel(rows[i].second);
        value->setObjectName(QStringLiteral("infoValue"));
        value->setProperty("textWeight", "600");
        grid->addWidget(key, i, 0);
        grid->addWidget(value, i, 1);
    }
}

// Discards the previous content and creates every widget again, so a plain pointer to a card must
// not be kept from one call to the next.
void OrganizationProfile::buildOverview()
{
    auto *column = static_cast<QVBoxLayout *>(m_overview->layout());
    clearLayout(column);
    auto *icon = new GlyphLabel(QStringLiteral("◔"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("textSize", "glyph");
    column->addWidget(icon);
    auto *name = new GlyphLabel(m_organization.organizationName.isEmpty()
            ? QStringLiteral("Organization Name")
            : m_organization.organizationName);
    name->setObjectName(QStringLiteral("profileName"));
    name->setAlignment(Qt::AlignCenter);
    name->setProperty("look", "profileName");
    column->addWidget(name);
    auto *grid = new QGridLayout;
    auto *info = infoCard(QStringLiteral("organizationInfoCard"),
        QStringLiteral("🏢 Organization Info"), "positive", true);
    auto *owners = infoCard(
        QStringLiteral("ownersDetailCard"), QStringLiteral("👥 Owners Detail"), "indigo", false);
    auto *more = infoCard(QStringLiteral("additionalInfoCard"),
        QStringLiteral("ℹ Additional Information"), "warning", true);
    grid->addWidget(info, 0, 0);
    grid->addWidget(owners, 0, 1);
    grid->addWidget(more, 1, 0);
    column->addLayout(grid);
    auto *footer
        = new GlyphLabel(QStringLiteral("Your organization's details, as recorded in Zamko"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setProperty("look", "caption");
    column->addWidget(footer);
    // These rows stand in while the load runs; fillCard empties the grid before the real ones are
    // added.
    fillCard(info,
        {{QStringLiteral("Name"), QStringLiteral("Loading...")},
            {QStringLiteral("Industry"), QStringLiteral("Loading...")},
            {QStringLiteral("Location"), QStringLiteral("Loading...")},
            {QStringLiteral("GST Status"), QStringLiteral("Loading...")},
            {QStringLiteral("Created"), QStringLiteral("Loading...")}});
    // The work gets copies of the model and the owner's id, both read before it starts, so it
    // needs nothing from the page while it runs. Without an organization state the owner stays
    // unset.
    const OrganizationModel model = m_organization;
    const auto *state = AppState::organization();
    const std::optional<QString> owner = state ? state->ownerId() : std::nullopt;
    // A later build or the closing of the page can destroy these cards while the load is running,
    // so the result handler holds them through pointers that turn null.
    const QPointer<QWidget> guards[] = {info, owners, more};
    const int build = ++m_overviewBuilds;
    runAsync(
        this,
        [model, owner] {
            return std::tuple {OrganizationProfileService::organizationInfo(model),
                OrganizationProfileService::ownersDetails(model, owner),
                OrganizationProfileService::additionalInfo(model)};
        },
        [this, guards, build](
            const AsyncResult<std::tuple<ProfileRows, ProfileRows, ProfileRows>> &rows) {
            // If the theme is toggled while build 1 is loading, the counter becomes 2. The result
            // that carries 1 then stops here, and only build 2 fills the visible cards.
            if (build != m_overviewBuilds || !guards[0] || !guards[1] || !guards[2])
                return;
            if (!rows.ok()) {
                const ProfileRows failed {
                    {QStringLiteral("Status"), QStringLiteral("Error loading")},
                    {QStringLiteral("Error"), rows.error()}};
                fillCard(guards[1], failed);
                fillCard(guards[2], failed);
                return;
            }
            fillCard(guards[0], std::get<0>(rows.value()));
            fillCard(guards[1], std::get<1>(rows.value()));
            fillCard(guards[2], std::get<2>(rows.value()));
            // Reached only once all three cards hold loaded rows; a superseded or failed load
            // returns earlier.
            emit overviewLoaded();
        });
}

} // namespace torvane
