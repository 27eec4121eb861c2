/*
 * Loads the team members, the roles and the employee accounts of one organization and hands them
 * to the tabs of the team screen. loadData() gathers the three lists in one run, keeps members and
 * roles in the screen, then updates the form and those pages that exist by then. Pages built later
 * start from the kept lists, so both paths must be fed when a new list is added. Opening the
 * screen, adding a member, a change in the member list and a refresh request all lead to
 * loadData().
 */
#include "role_and_permission.h"

#include "core/organization_map.h"
#include "services/ledger/account_service.h"
#include "services/organization/role_service.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/organization/access_key_sheet.h"
#include "ui/organization/permission_catalogue_page.h"
#include "ui/organization/role_templates_page.h"
#include "ui/organization/team_member_form.h"
#include "ui/organization/team_member_list.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QVBoxLayout>

#include <utility>

namespace torvane {

namespace {

// Carries the three lists from the loading step to the one that updates the widgets, so that they
// arrive together and one result covers them all.
struct TeamScreenData
{
    RowList employees;
    RowList members;
    RowList roles;
};

} // namespace

// The form is made at once, unlike the other pages, because loadData() fills it without a null
// check. It takes m_kbzId, which is declared before m_form and therefore initialized first.
RoleAndPermission::RoleAndPermission(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(OrganizationMap::text(organization, OrganizationMap::kId))
    , m_form(new TeamMemberForm(m_kbzId, organization))
{
    setObjectName(QStringLiteral("roleAndPermission"));
    // The other tabs are built when first shown, with what was loaded by then.
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Add User"), {}, [this] { return m_form; }},
            {QStringLiteral("Existing Roles"), {}, [this] { return buildList(); }},
            {QStringLiteral("Role Templates"), {},
                [this] {
                    // The pointer is kept so that later loads can update the page; until this tab
                    // is shown it stays null and loadData() skips it.
                    m_templates = new RoleTemplatesPage;
                    m_templates->setRoles(m_roles);
                    return m_templates;
                }},
            {QStringLiteral("Permissions"), {}, [] { return new PermissionCataloguePage; }},
        },
        CentralizedTabBarView::Pages::KeptOnceShown);
    // Hands the form, already built, to the first tab; the index is the value of kAddTab.
    m_tabs->keepBuilt(0, m_form);
    auto *frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Dud - Role & Permissions"),
            .shortTitle = QStringLiteral("Role & Permissions")},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    connect(m_form, &TeamMemberForm::added, this, [this](const QString &name, const QString &key) {
        MessageComponent::success(
            this, QStringLiteral("Team member \"%1\" added successfully").arg(name));
        // The key is passed on from the signal to the sheet and is not kept in this screen.
        AccessKeySheet::show(this, name.trimmed(), key);
        // If the members' tab was not shown before, the switch builds its list from the members
        // loaded so far; the load that follows brings in the new one.
        m_tabs->setCurrentIndex(kMembersTab);
        loadData();
    });

    MasterScreenHooks hooks;
    hooks.onOpen = {[this] { loadData(); }};
    MasterScreenLifecycle::attach(this, hooks);
}

void RoleAndPermission::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("RoleAndPermission"),
        [](const DestinationArgs &args) { return new RoleAndPermission(args.organization); });
}

QWidget *RoleAndPermission::buildList()
{
    m_list = new TeamMemberList;
    m_list->setMembers(m_members);
    connect(m_list, &TeamMemberList::changed, this, &RoleAndPermission::loadData);
    connect(m_list, &TeamMemberList::refreshRequested, this, [this] {
        MessageComponent::info(this, QStringLiteral("Refreshing team members..."));
        // Marks the next successful load as one the user asked for. Loads after an add or a change
        // do not set it and so show no count.
        m_announceRefresh = true;
        loadData();
    });
    return m_list;
}

void RoleAndPermission::loadData()
{
    // Copied so that the loading step needs nothing from the widget.
    const QString kbzId = m_kbzId;
    runAsync(
        this,
        [kbzId] {
            TeamScreenData data;
            for (const Row &row : AccountService::getAccounts()) {
                // The match is exact, case included, and each account kept is cut down to the id
                // and name.
                if (row.value("account_type").toString() == QLatin1String("Employee"))
                    data.employees.append(Row {
                        {"id", row.value("id")}, {"name", row.value("account_name").toString()}});
            }
            data.members = RoleService::getMembers(kbzId);
            data.roles = RoleService::roleList();
            return data;
        },
        [this](const AsyncResult<TeamScreenData> &result) {
            if (result.ok()) {
                m_members = result.value().members;
                m_roles = result.value().roles;
                m_form->setEmployees(result.value().employees);
                m_form->setRoles(m_roles);
                if (m_list)
                    m_list->setMembers(m_members);
                if (m_templates)
                    m_templates->setRoles(m_roles);
                // Reads and clears the flag in one step, so the count is announced once and not
                // again by the loads that follow.
                if (std::exchange(m_announceRefresh, false))
                    MessageComponent::success(this,
                        QStringLiteral("Team members refreshed! Found %1 members")
                            .arg(result.value().members.size()));
            }
            // Sent for failed loads too, so it tells that the load has ended, not that the lists
            // have changed.
            emit loaded();
        });
}

} // namespace torvane
