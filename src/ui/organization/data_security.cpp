/*
 * Keeps the security tabs out of the widget tree until the gate sheet reports a match. The stack
 * starts with a locked page; after the first frame a password sheet opens over it, and its
 * verified signal leads to setVerified(), which builds the tabbed frame, shows it and starts the
 * tabs' loads. The owner list is fetched separately when the screen opens, so it can arrive before
 * or after the frame exists, and both paths hand it to the settings tab. The tab pointers stay
 * null until verification.
 */
#include "data_security.h"

#include "core/organization_map.h"
#include "services/organization/data_security_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/organization/access_control_tab.h"
#include "ui/organization/access_keys_tab.h"
#include "ui/organization/data_security_gate_sheet.h"
#include "ui/organization/security_audit_tab.h"
#include "ui/organization/security_settings_tab.h"
#include "ui/organization/storage_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>

namespace torvane {

DataSecurity::DataSecurity(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_kbzId(OrganizationMap::text(organization, OrganizationMap::kId))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("dataSecurity"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // The locked page goes in first and so takes index 0; setVerified() relies on the frame
    // landing at index 1.
    m_stack->addWidget(lockedView());

    // The owners are requested on opening, without waiting for the gate, while the gate itself
    // waits for the first frame so that the locked page is already painted behind it.
    MasterScreenHooks hooks;
    hooks.onOpen = {[this] { loadOwners(); }};
    hooks.afterFirstFrame = {[this] { showGate(); }};
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
}

void DataSecurity::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("DataSecurity"),
        [](const DestinationArgs &args) { return new DataSecurity(args.organization); });
}

QWidget *DataSecurity::lockedView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("dataSecurityLockedView"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setProperty("look", "securityLock");
    auto *layout = new QVBoxLayout(view);
    layout->addStretch(1);
    // The three tuples must have identical types, since the braced list deduces a single element
    // type from them.
    for (const auto &[text, size, bold] : {std::tuple {"🛡", TypeScale::Size::Glyph, false},
             std::tuple {"Data Security Center", TypeScale::Size::Display, true},
             std::tuple {"Please verify your credentials to access security settings",
                 TypeScale::Size::Subtitle, false}}) {
        auto *label = new GlyphLabel(QString::fromUtf8(text), view);
        TextLook::set(label, size, "onFill", bold);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return view;
}

// Builds the tabs and the frame around them. It is called once, from setVerified(), and sets
// m_settings, m_access, m_keys and m_tabs, which nothing else assigns.
QWidget *DataSecurity::frame()
{
    const QString name = m_organization.value(QStringLiteral("organizationName")).toString();
    m_settings = new SecuritySettingsTab(m_kbzId, name);
    // Covers the case where loadOwners() finished before verification; if it is still running,
    // this passes an empty list and its callback delivers the owners later.
    m_settings->setOwners(m_owners);
    m_access = new AccessControlTab(m_kbzId);
    m_keys = new AccessKeysTab(m_kbzId, name);
    connect(m_keys, &AccessKeysTab::createKeyRequested, this, [this] {
        DestinationArgs args;
        args.organization = m_organization;
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(DestinationRegistry::build(
                QStringLiteral("RoleAndPermission"), QStringLiteral("Role & Permissions"), args));
    });
    auto *audit = new SecurityAuditTab(m_organization);
    auto *storage = new StorageTab;
    // Each page function returns a widget that was already built above instead of making a new
    // one, so the pages have to be kept when the user switches tabs.
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Security Settings"), {}, [this] { return m_settings; }},
            {QStringLiteral("Access Control"), {}, [this] { return m_access; }},
            {QStringLiteral("Access Keys"), {}, [this] { return m_keys; }},
            {QStringLiteral("Security Audit"), {}, [audit] { return audit; }},
            {QStringLiteral("Storage"), {}, [storage] { return storage; }},
        },
        CentralizedTabBarView::Pages::Kept);
    return new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Data Security Management"),
            .shortTitle = QStringLiteral("Data Security")},
        m_tabs);
}

void DataSecurity::loadOwners()
{
    // The background work captures this copy of the id, so it does not reach into the widget.
    const QString kbzId = m_kbzId;
    runAsync(
        this, [kbzId] { return DataSecurityService::ownerList(kbzId); },
        [this](const AsyncResult<RowList> &result) {
            // A failed fetch counts as an empty owner list, and ownersLoaded is still emitted.
            m_owners = result.valueOr({});
            if (m_settings)
                m_settings->setOwners(m_owners);
            emit ownersLoaded();
        });
}

void DataSecurity::showGate()
{
    // Prevents a second sheet while one is open, and any sheet after verification.
    if (m_verified || m_gate)
        return;
    const QString ownerId = AppState::organization()->ownerId().value_or(QString());
    auto *content = new DataSecurityGateSheet(m_kbzId, ownerId);
    m_gate = BottomSheet::open(this, content, {.dismissible = false});
    // Clearing the pointer when the sheet finishes lets showGate() open a new one if the screen is
    // still locked.
    connect(m_gate, &BottomSheet::finished, this, [this] { m_gate = nullptr; });
    connect(content, &DataSecurityGateSheet::verified, this, [this] {
        if (m_gate)
            m_gate->finish(true);
        setVerified();
    });
    connect(content, &DataSecurityGateSheet::refused, this,
        [this](const QString &message) { MessageComponent::error(this, message); });
    // Closing the gate without verifying also leaves the screen, so the user does not remain on
    // the locked page.
    connect(content, &DataSecurityGateSheet::closeRequested, this, [this] {
        if (m_gate)
            m_gate->finish({});
        MasterScreenLifecycle::goBack(this);
    });
}

// Unlocks the screen once; a repeated verified signal returns early and so does not add a second
// frame.
void DataSecurity::setVerified()
{
    if (m_verified)
        return;
    m_verified = true;
    // frame() must run before the three load() calls below, because it creates the tabs they are
    // called on.
    m_stack->addWidget(frame());
    m_stack->setCurrentIndex(1);
    m_settings->load();
    m_keys->load();
    m_access->load();
}

} // namespace torvane
