/*
 * Builds the screen where a user's account groups are added, renamed, moved and deleted, next to
 * protected groups that can be looked at but not changed. The constructor hands the base class one
 * description made of callbacks, and the base runs the form, the list and the saves through them.
 * One service read returns both kinds of group: the user's become the base's rows, while the
 * protected ones wait in a mutex-guarded holder shared with the worker until the first load is
 * announced. From then on the filter callback joins both sets, so a change of filter or of
 * protected groups needs a list refresh to show.
 */
#include "ui/masters/window_group_account_management.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"
#include "services/masters/group_account_master_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_notice_sheet.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/filter_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Service = GroupAccountMasterService;

// The chips name theme roles, not fixed colours, so the theme decides how each one looks.
constexpr AppTheme::Role kGroupBlue = AppTheme::Role::Accent;
constexpr AppTheme::Role kGroupRed = AppTheme::Role::NegativeFill;
constexpr AppTheme::Role kGroupOrange = AppTheme::Role::WarningFill;
constexpr AppTheme::Role kGroupGreen = AppTheme::Role::SuccessFill;

QList<TableColumnConfig> groupColumns()
{
    TableColumnConfig type
        = MasterWidgets::column(QStringLiteral("Type"), QStringLiteral("accountType"), 2);
    // The chip is worked out from the whole row by the same isProtected() test that blocks edits
    // and deletions, so the label and the block cannot disagree. The accountType value itself is
    // not read here.
    type.rowChip = [](const Row &row) {
        const bool system = Service::isProtected(row);
        return MasterWidgets::chip(system ? QStringLiteral("System") : QStringLiteral("User"),
            system ? kGroupOrange : kGroupBlue);
    };
    TableColumnConfig status
        = MasterWidgets::column(QStringLiteral("Status"), QStringLiteral("isEnabled"), 2);
    status.rowChip = [](const Row &row) {
        // A row without the isEnabled key counts as active, because the default is true. A key
        // that is present but null turns into false and shows as Disabled.
        const bool on = row.value(QStringLiteral("isEnabled"), true).toBool();
        return MasterWidgets::chip(on ? QStringLiteral("Active") : QStringLiteral("Disabled"),
            on ? kGroupGreen : kGroupRed);
    };
    TableColumnConfig editable
        = MasterWidgets::column(QStringLiteral("Is Editable"), QStringLiteral("editable"), 2);
    editable.rowChip = [](const Row &row) {
        // Here a missing key reads as false, the opposite of the Status column's default.
        const bool yes = row.value(QStringLiteral("editable")).toBool();
        return MasterWidgets::chip(yes ? QStringLiteral("True") : QStringLiteral("False"),
            yes ? kGroupBlue : kGroupOrange, yes ? kGroupGreen : kGroupRed);
    };
    TableColumnConfig created
        = MasterWidgets::column(QStringLiteral("Created At"), QStringLiteral("createdAt"), 2);
    // An empty string is turned into a null value first, so formatDate() meets a single form of
    // "no date" whether the column was absent, null or blank.
    created.formatter = [](const QVariant &value) {
        return Service::formatDate(value.toString().isEmpty() ? QVariant() : value);
    };
    return {MasterWidgets::column(QStringLiteral("Group Name"), QStringLiteral("groupName"), 3),
        type,
        MasterWidgets::column(QStringLiteral("Parent Group"), QStringLiteral("parentGroup"), 2),
        status, editable, created};
}

// Runs a service call; a failure goes to the log before it reaches the screen.
template <typename Call>
auto logFailure(const QString &what, const Row &organization, Call call) -> decltype(call())
{
    // The call's own result is passed through, and a call returning void works too. Exceptions not
    // derived from std::exception pass by without being logged here.
    try {
        return call();
    } catch (const std::exception &error) {
        ZamkoLogger::logError(what + QString::fromUtf8(error.what()), organization);
        // A bare throw keeps the original exception and its type, so the caller still gets the
        // service's own message without the log prefix.
        throw;
    }
}

// The parent group has to stay last: description() attaches the group picker to fields.last().
QList<MasterFormField> groupFields()
{
    CentralizedTextField::Options name;
    name.label = QStringLiteral("Group Name *");
    name.hint = QStringLiteral("e.g., Sundry Debtors");
    name.objectName = QStringLiteral("groupNameField");
    CentralizedTextField::Options parent;
    parent.label = QStringLiteral("Parent Group *");
    parent.hint = QStringLiteral("Select parent group");
    // Typing is barred, so the text comes from the picker, from setParentGroup() or from a row
    // being edited.
    parent.readOnly = true;
    parent.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    parent.objectName = QStringLiteral("parentGroupField");
    return {{"groupName", name}, {"parentGroup", parent}};
}

} // namespace

WindowGroupAccountManagement::WindowGroupAccountManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // This connection is made before the one for the protected groups, so on the first load
    // groupsLoaded goes out once for the user's groups and again when the protected ones are in
    // place. Listeners have to cope with more than one signal.
    connect(this, &MasterListFormScreen::loaded, this, &WindowGroupAccountManagement::groupsLoaded);
    // The protected groups are shown once, after the user's own.
    connect(this, &MasterListFormScreen::loaded, this,
        &WindowGroupAccountManagement::firstSystemGroups, Qt::SingleShotConnection);
    // Opened in this constructor's body, where virtual calls already reach this class's overrides
    // and the members have their starting values. Neither would hold in the base constructor.
    open(description());
}

WindowGroupAccountManagement::~WindowGroupAccountManagement()
{
    // organization() belongs to the base class, which is destroyed after this body, so it can
    // still be read here.
    ZamkoLogger::logScreenDispose(kTag, organization());
}

// Ties the screen's texts, fields and service calls together for the base class. Callbacks that
// need live state capture this, while load captures copies alone because it runs on a worker and
// must not touch the widget.
MasterScreenDescription WindowGroupAccountManagement::description()
{
    const Row org = organization();
    MasterScreenPhrases say;
    say.submit = QStringLiteral("Add Group Account");
    say.submitEditing = QStringLiteral("Update Group Account");
    say.formTitle = QStringLiteral("Create New Group Account");
    say.editTitle = QStringLiteral("Edit Group Account");
    say.formSubtitle = QStringLiteral("Add a new group account with custom details");
    say.editSubtitle = QStringLiteral("Update group account details");
    // A failed update gets a fixed prefix before the error; a failed create leaves the whole
    // wording to the service.
    say.saveFailed = [](bool updating, const QString &error) {
        return updating ? QStringLiteral("Error updating group: ") + error
                        : Service::saveErrorMessage(error);
    };
    say.deleteTitle = QStringLiteral("Delete Group Account");
    say.deleteQuestion = QStringLiteral(
        "Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.");
    say.deleted = QStringLiteral("Group \"%1\" deleted successfully!");
    say.deleteFailed = QStringLiteral("Error deleting group: ");
    say.deleteRefusalMs = 4000;
    say.loadFailed = QStringLiteral("Error loading existing group accounts: ");

    QList<MasterFormField> fields = groupFields();
    fields.last().picker = [this, org](const QString &current, auto pick) {
        GroupPickerOptions options;
        options.organization = org;
        // A blank field leaves selectedValue unset instead of passing an empty choice. A text such
        // as " Assets " preselects "Assets".
        if (!current.trimmed().isEmpty())
            options.selectedValue = current.trimmed();
        GroupSelectionBottomSheet::show(
            this, [pick](const QString &group) { pick(group); }, QStringLiteral("Parent Group"),
            options);
    };
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new entry cannot be put just anywhere in this list.
    return {.objectName = QStringLiteral("windowGroupAccountManagement"),
        // This screen keeps the wide layout at every width.
        .layout = {.headerTitle = kTitle, .collapsibleSidebar = true, .narrowLayout = false},
        .formTab = {QStringLiteral("Add New"), {}, nullptr, QStringLiteral("➕"),
            QStringLiteral("groupTabAddNew")},
        .listTab = {QStringLiteral("All Groups"), {}, nullptr, QStringLiteral("🌳"),
            QStringLiteral("groupTabAll")},
        .formObjectName = QStringLiteral("groupForm"),
        .formTitleObjectName = QStringLiteral("groupFormTitle"),
        .listObjectName = QStringLiteral("groupListTab"),
        .listTitle = QStringLiteral("Group Management"),
        .listSubtitle = QStringLiteral("Manage and track all your groups"),
        .searchHint = QStringLiteral("Search groups..."),
        .columns = groupColumns(),
        .filter =
            [this](const RowList &rows, const QString &search) {
                // The filter members are read at each call, not copied when the description is
                // made. That is why setFilters() and showSystemGroups() need no more than
                // refreshList() to take effect.
                return Service::filtered(
                    rows, m_systemGroups, m_typeFilter, m_statusFilter, search, m_sortBy);
            },
        .onRowTap =
            [org](const Row &row) {
                ZamkoLogger::logAction(
                    QStringLiteral("select_existing_group: ") + row.value("groupName").toString(),
                    kTag, org);
            },
        .onFilter =
            [this] {
                FilterBottomSheet::Options o;
                o.title = QStringLiteral("Filter & Sort Groups");
                // These texts are also the values handed to Service::filtered(), and the members
                // start out as "All" and "Name A-Z". Rewording an option therefore means changing
                // the matching values too.
                o.filterOptions = {"All", "User", "System"};
                o.statusOptions = {"All", "Active", "Disabled"};
                o.sortOptions = {"Name A-Z", "Name Z-A", "Created Date", "Parent Group"};
                o.currentFilter = m_typeFilter;
                o.currentStatus = m_statusFilter;
                o.currentSort = m_sortBy;
                FilterBottomSheet::show(this, o,
                    [this](const QString &type, const QString &status, const QString &sortBy) {
                        setFilters(type, status, sortBy);
                    });
            },
        .showsLoading = false,
        .nameKey = QStringLiteral("groupName"),
        .fields = fields,
        .submitObjectName = QStringLiteral("groupSubmitButton"),
        .load =
            [org, seen = m_seenSystem] {
                ZamkoLogger::logDataLoad(QStringLiteral("existing_groups"), org);
                // Without a session the list is empty rather than an error, and the shared holder
                // stays unset, which sends firstSystemGroups() to loadSystemGroups().
                if (!SupabaseService::isAuthenticated())
                    return RowList {};
                const Service::Groups groups
                    = logFailure(QStringLiteral("Failed to load existing groups: "), org,
                        [] { return Service::load(); });
                {
                    // The same read holds the protected groups: the list needs no second one.
                    QMutexLocker hold(&seen->lock);
                    // The first read alone fills the holder. Later loads leave it as it is, since
                    // it is consumed once, after the opening load.
                    if (!seen->rows)
                        seen->rows = groups.system;
                }
                const RowList &user = groups.user;
                Console::print(QStringLiteral("User groups: %1").arg(user.size()));
                ZamkoLogger::logDataLoad(QStringLiteral("existing_groups"), org, int(user.size()));
                return user;
            },
        .add = [org](const Row &v) -> MasterSaveAnswer {
            ZamkoLogger::logFormSubmit(org);
            const QString name = RowValues::text(v, "groupName").trimmed();
            try {
                // The error is logged inside the helper, printed in the handler below and thrown
                // on, so the base class can word it for the user.
                logFailure(QStringLiteral("Failed to save group: "), org, [&] {
                    Service::createGroup(name, RowValues::text(v, "parentGroup").trimmed());
                });
            } catch (const std::exception &error) {
                Console::print(
                    QStringLiteral("Error saving group: ") + QString::fromUtf8(error.what()));
                throw;
            }
            ZamkoLogger::logCreate(QStringLiteral("group"), name, kTag, org);
            return {};
        },
        .update = [org](const Row &editing, const Row &v) -> MasterSaveAnswer {
            ZamkoLogger::logAction(QStringLiteral("save_edited_group"), kTag, org);
            // The old name comes from the row being edited, not from the form. Renaming "Debtors"
            // to "Trade Debtors" passes both, so the service can tell which group is meant.
            const QString oldName = editing.value("groupName").toString();
            const MasterRefusal refusal
                = logFailure(QStringLiteral("Failed to update group: "), org, [&] {
                      return Service::saveEditedGroup(oldName,
                          RowValues::text(v, "groupName").trimmed(),
                          RowValues::text(v, "parentGroup").trimmed());
                  });
            // The service can decline in two ways: a returned refusal goes back as the answer, an
            // exception leaves through logFailure(). An update is logged when neither happened.
            if (!refusal)
                ZamkoLogger::logUpdate(oldName, org);
            return {refusal};
        },
        .remove = [org](const Row &row) -> MasterRefusal {
            // An empty QString is still a refusal, one without a text, and differs from the {}
            // that means the deletion went through.
            if (!SupabaseService::isAuthenticated())
                return QString();
            const QString name = row.value("groupName").toString();
            MasterRefusal refusal;
            try {
                refusal = logFailure(QStringLiteral("Failed to delete group: "), org,
                    [&] { return Service::deleteGroup(name); });
            } catch (const std::exception &error) {
                Console::print(
                    QStringLiteral("Error deleting group: ") + QString::fromUtf8(error.what()));
                throw;
            }
            if (!refusal)
                ZamkoLogger::logDelete(QStringLiteral("group"), name, kTag, org);
            return refusal;
        },
        .check = [](const Row &v) -> MasterRefusal {
            // With both fields blank the message about the parent wins, as it is tested first.
            // Both tests trim, so spaces alone count as blank.
            if (RowValues::text(v, "parentGroup").trimmed().isEmpty())
                return QStringLiteral("Please select a parent group before saving.");
            if (RowValues::text(v, "groupName").trimmed().isEmpty())
                return QStringLiteral("Please enter a group name before saving.");
            if (!SupabaseService::isAuthenticated())
                return QString();
            return {};
        },
        .mayChange =
            [this, org](const Row &row, bool deleting) {
                // Edits and deletions are both stopped here for a protected group, with a notice
                // in place of the form or the question.
                if (Service::isProtected(row)) {
                    showNotEditable();
                    return false;
                }
                ZamkoLogger::logAction(deleting ? QStringLiteral("delete_group_initiated")
                                                : QStringLiteral("edit_group_initiated"),
                    kTag, org);
                return true;
            },
        .phrases = say};
}

void WindowGroupAccountManagement::arrangeForm(QVBoxLayout *column, QPushButton *submit)
{
    // The keys must match those in groupFields(), because field() looks the widgets up by them.
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("Group Details"), {}, {field("groupName"), field("parentGroup")}));
    column->addWidget(submit);
}

void WindowGroupAccountManagement::setParentGroup(const QString &parent)
{
    field("parentGroup")->setText(parent);
}

void WindowGroupAccountManagement::setFilters(
    const QString &type, const QString &status, const QString &sortBy)
{
    // All three are stored before the single refresh, so the list is never filtered by a mix of
    // old and new choices.
    m_typeFilter = type;
    m_statusFilter = status;
    m_sortBy = sortBy;
    refreshList();
}

void WindowGroupAccountManagement::firstSystemGroups()
{
    std::optional<RowList> seen;
    {
        // The lock covers just the copy. Showing the groups refreshes the list and emits a signal,
        // which should not happen while the mutex is held.
        QMutexLocker hold(&m_seenSystem->lock);
        seen = m_seenSystem->rows;
    }
    // Unset means that no read has delivered the groups. An empty list that was read is a valid
    // answer and causes no second read.
    if (!seen) {
        loadSystemGroups();
        return;
    }
    ZamkoLogger::logDataLoad(QStringLiteral("system_groups"), organization());
    showSystemGroups(*seen);
}

void WindowGroupAccountManagement::showSystemGroups(const RowList &system)
{
    m_systemGroups = system;
    Console::print(QStringLiteral("System groups: %1").arg(m_systemGroups.size()));
    ZamkoLogger::logDataLoad(QStringLiteral("system_groups"), organization(), int(system.size()));
    refreshList();
    // Emitted after the rows are stored and the list is refreshed, so a listener sees the new
    // groups.
    emit groupsLoaded();
}

void WindowGroupAccountManagement::loadSystemGroups()
{
    const Row org = organization();
    ZamkoLogger::logDataLoad(QStringLiteral("system_groups"), org);
    if (!SupabaseService::isAuthenticated()) {
        m_systemGroups.clear();
        refreshList();
        return;
    }
    // The worker's lambda captures nothing from the screen; members are touched in the result
    // handler alone. The user's groups in the same answer are ignored, so the base's rows stay as
    // they were.
    runAsync(
        this, [] { return Service::load(); },
        [this, org](const AsyncResult<Service::Groups> &result) {
            if (result.ok()) {
                showSystemGroups(result.value().system);
                return;
            }
            ZamkoLogger::logError(
                QStringLiteral("Failed to load system groups: ") + result.error(), org);
            MessageComponent::error(
                this, QStringLiteral("Error loading system group accounts: ") + result.error());
            // After a failure the protected groups are dropped rather than left stale. The signal
            // still goes out, so it tells that the read has ended, not that it succeeded.
            m_systemGroups.clear();
            refreshList();
            emit groupsLoaded();
        });
}

void WindowGroupAccountManagement::showNotEditable()
{
    MasterNoticeSheet::show(this, QStringLiteral("⚠️"), "warning",
        QStringLiteral("System Group"),
        QStringLiteral("System groups cannot be edited, deleted, or disabled.\n\nThese are "
                       "protected system accounts required for proper functioning."));
}

} // namespace torvane
