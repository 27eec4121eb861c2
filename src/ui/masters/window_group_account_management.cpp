#include "ui/masters/window_group_account_management.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/zamko_logger.h"
#include "services/masters/group_account_master_service.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_notice_sheet.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/filter_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Service = GroupAccountMasterService;

const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kGreen(0x4C, 0xAF, 0x50);

QList<TableColumnConfig> groupColumns()
{
    TableColumnConfig type
        = MasterWidgets::column(QStringLiteral("Type"), QStringLiteral("accountType"), 2);
    type.cellBuilder = [](const Row &row) {
        const bool system = Service::isProtected(row);
        return MasterWidgets::chip(system ? QStringLiteral("System") : QStringLiteral("User"),
            system ? kOrange : kBlue, system ? kOrange : kBlue);
    };
    TableColumnConfig status
        = MasterWidgets::column(QStringLiteral("Status"), QStringLiteral("isEnabled"), 2);
    status.cellBuilder = [](const Row &row) {
        const bool on = row.value(QStringLiteral("isEnabled"), true).toBool();
        return MasterWidgets::chip(on ? QStringLiteral("Active") : QStringLiteral("Disabled"),
            on ? kGreen : kRed, on ? kGreen : kRed);
    };
    TableColumnConfig editable
        = MasterWidgets::column(QStringLiteral("Is Editable"), QStringLiteral("editable"), 2);
    editable.cellBuilder = [](const Row &row) {
        const bool yes = row.value(QStringLiteral("editable")).toBool();
        return MasterWidgets::chip(yes ? QStringLiteral("True") : QStringLiteral("False"),
            yes ? kBlue : kOrange, yes ? kGreen : kRed);
    };
    TableColumnConfig created
        = MasterWidgets::column(QStringLiteral("Created At"), QStringLiteral("createdAt"), 2);
    created.formatter = [](const QVariant &value) {
        return Service::formatDate(value.toString().isEmpty() ? QVariant() : value);
    };
    for (TableColumnConfig *c : {&type, &status, &editable})
        c->useTableTextColor = false;
    return {MasterWidgets::column(QStringLiteral("Group Name"), QStringLiteral("groupName"), 3),
        type,
        MasterWidgets::column(QStringLiteral("Parent Group"), QStringLiteral("parentGroup"), 2),
        status, editable, created};
}

} // namespace

WindowGroupAccountManagement::WindowGroupAccountManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowGroupAccountManagement");
    m_list = new CentralizedExistingTab({});
    m_list->setObjectName("groupListTab");
    // This screen keeps the wide layout at every width.
    auto *frame = new MasterFrame(organization,
        {.headerTitle = kTitle, .collapsibleSidebar = true, .narrowLayout = false},
        {QStringLiteral("Add New"), {}, buildForm(), QStringLiteral("➕"),
            QStringLiteral("groupTabAddNew")},
        {QStringLiteral("All Groups"), {}, m_list, QStringLiteral("🌳"),
            QStringLiteral("groupTabAll")},
        this);
    m_tabs = frame->tabPages();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    refreshForm();
    refreshList();

    MasterScreenHooks hooks;
    // The protected groups are read once, after the user's own.
    hooks.onOpen = {[this] {
        connect(this, &WindowGroupAccountManagement::groupsLoaded, this,
            &WindowGroupAccountManagement::loadSystemGroups, Qt::SingleShotConnection);
        loadExistingGroups();
    }};
    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_list->table(); };
    hooks.onAdd = L::openForm(m_tabs, [this] { clearForm(); });
    hooks.onSave = [this] { submitForm(); };
    hooks.onEdit = L::onHighlightedRow(table, [this](const Row &row) { editGroup(row); });
    hooks.onDelete = L::onHighlightedRow(table, [this](const Row &row) { deleteGroup(row); });
    hooks.onRefresh = [this] { loadExistingGroups(); };
    hooks.onSearch = L::openSearch(m_tabs, [this] { return m_list->searchField(); });
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
}

WindowGroupAccountManagement::~WindowGroupAccountManagement()
{
    ZamkoLogger::logScreenDispose(kTag, m_organization);
}

QWidget *WindowGroupAccountManagement::buildForm()
{
    auto *page = new QWidget;
    page->setObjectName("groupForm");
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_formTitle = MasterWidgets::formTitle("groupFormTitle", page);
    m_formSubtitle = MasterWidgets::formSubtitle({}, page);
    column->addWidget(m_formTitle);
    column->addWidget(m_formSubtitle);

    CentralizedTextField::Options name;
    name.label = QStringLiteral("Group Name *");
    name.hint = QStringLiteral("e.g., Sundry Debtors");
    name.objectName = QStringLiteral("groupNameField");
    m_name = new CentralizedTextField(name);
    CentralizedTextField::Options parent;
    parent.label = QStringLiteral("Parent Group *");
    parent.hint = QStringLiteral("Select parent group");
    parent.readOnly = true;
    parent.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, QColor(0x75, 0x75, 0x75));
    parent.objectName = QStringLiteral("parentGroupField");
    parent.onTap = [this] {
        GroupPickerOptions options;
        options.organization = m_organization;
        if (!m_parent->text().trimmed().isEmpty())
            options.selectedValue = m_parent->text().trimmed();
        GroupSelectionBottomSheet::show(
            this, [this](const QString &group) { setParentGroup(group); },
            QStringLiteral("Parent Group"), options);
    };
    m_parent = new CentralizedTextField(parent);
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Group Details"), {}, {m_name, m_parent}));

    m_submit = MasterWidgets::submitButton("groupSubmitButton", page);
    connect(m_submit, &QPushButton::clicked, this, [this] { submitForm(); });
    column->addWidget(m_submit);
    column->addStretch(1);
    return page;
}

RowList WindowGroupAccountManagement::filteredGroups() const
{
    return Service::filtered(
        m_existingGroups, m_systemGroups, m_typeFilter, m_statusFilter, m_searchQuery, m_sortBy);
}

void WindowGroupAccountManagement::setParentGroup(const QString &parent)
{
    m_parent->setText(parent);
}

void WindowGroupAccountManagement::setFilters(
    const QString &type, const QString &status, const QString &sortBy)
{
    m_typeFilter = type;
    m_statusFilter = status;
    m_sortBy = sortBy;
    refreshList();
}

void WindowGroupAccountManagement::loadExistingGroups()
{
    ZamkoLogger::logDataLoad(QStringLiteral("existing_groups"), m_organization);
    if (!SupabaseService::isAuthenticated()) {
        m_existingGroups.clear();
        refreshList();
        emit groupsLoaded();
        return;
    }
    runAsync(
        this, [] { return Service::load(); },
        [this](const AsyncResult<Service::Groups> &result) {
            if (result.ok()) {
                m_existingGroups = result.value().user;
                Console::print(QStringLiteral("User groups: %1").arg(m_existingGroups.size()));
                ZamkoLogger::logDataLoad(QStringLiteral("existing_groups"), m_organization,
                    int(m_existingGroups.size()));
            } else {
                ZamkoLogger::logError(
                    QStringLiteral("Failed to load existing groups: ") + result.error(),
                    m_organization);
                MessageComponent::error(this,
                    QStringLiteral("Error loading existing group accounts: ") + result.error());
                m_existingGroups.clear();
            }
            refreshList();
            emit groupsLoaded();
        });
}

void WindowGroupAccountManagement::loadSystemGroups()
{
    ZamkoLogger::logDataLoad(QStringLiteral("system_groups"), m_organization);
    if (!SupabaseService::isAuthenticated()) {
        m_systemGroups.clear();
        refreshList();
        return;
    }
    runAsync(
        this, [] { return Service::load(); },
        [this](const AsyncResult<Service::Groups> &result) {
            if (result.ok()) {
                m_systemGroups = result.value().system;
                Console::print(QStringLiteral("System groups: %1").arg(m_systemGroups.size()));
                ZamkoLogger::logDataLoad(
                    QStringLiteral("system_groups"), m_organization, int(m_systemGroups.size()));
            } else {
                ZamkoLogger::logError(
                    QStringLiteral("Failed to load system groups: ") + result.error(),
                    m_organization);
                MessageComponent::error(
                    this, QStringLiteral("Error loading system group accounts: ") + result.error());
                m_systemGroups.clear();
            }
            refreshList();
            emit groupsLoaded();
        });
}

void WindowGroupAccountManagement::refreshList()
{
    ExistingTabConfig c;
    c.title = QStringLiteral("Group Management");
    c.subtitle = QStringLiteral("Manage and track all your groups");
    c.columns = groupColumns();
    c.rows = filteredGroups();
    c.onRowTap = [this](const Row &row) {
        ZamkoLogger::logAction(
            QStringLiteral("select_existing_group: ") + row.value("groupName").toString(), kTag,
            m_organization);
    };
    c.actions = {{masterGlyphIcon(QStringLiteral("✎"), Qt::white), kBlue,
                     [this](const Row &row) { editGroup(row); }, QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), Qt::white), kRed,
            [this](const Row &row) { deleteGroup(row); }, QStringLiteral("Delete")}};
    c.onRefresh = [this] { loadExistingGroups(); };
    c.onFilter = [this] {
        FilterBottomSheet::Options o;
        o.title = QStringLiteral("Filter & Sort Groups");
        o.filterOptions = {"All", "User", "System"};
        o.statusOptions = {"All", "Active", "Disabled"};
        o.sortOptions = {"Name A-Z", "Name Z-A", "Created Date", "Parent Group"};
        o.currentFilter = m_typeFilter;
        o.currentStatus = m_statusFilter;
        o.currentSort = m_sortBy;
        FilterBottomSheet::show(
            this, o, [this](const QString &type, const QString &status, const QString &sortBy) {
                setFilters(type, status, sortBy);
            });
    };
    c.searchHint = QStringLiteral("Search groups...");
    c.onSearch = [this](const QString &text) {
        m_searchQuery = text;
        refreshList();
    };
    m_list->setConfig(c);
}

void WindowGroupAccountManagement::refreshForm()
{
    const bool editing = m_editingGroup.has_value();
    m_formTitle->setText(editing ? QStringLiteral("Edit Group Account")
                                 : QStringLiteral("Create New Group Account"));
    m_formSubtitle->setText(editing
            ? QStringLiteral("Update group account details")
            : QStringLiteral("Add a new group account with custom details"));
    m_submit->setEnabled(!m_isSaving);
    m_submit->setText(m_isSaving ? QStringLiteral("Saving...")
            : editing            ? QStringLiteral("Update Group Account")
                                 : QStringLiteral("Add Group Account"));
}

void WindowGroupAccountManagement::clearForm()
{
    m_editingGroup.reset();
    m_name->setText({});
    m_parent->setText({});
    refreshForm();
}

void WindowGroupAccountManagement::showNotEditable()
{
    MasterNoticeSheet::show(this, QStringLiteral("⚠️"), kOrange, QStringLiteral("System Group"),
        QStringLiteral("System groups cannot be edited, deleted, or disabled.\n\nThese are "
                       "protected system accounts required for proper functioning."));
}

void WindowGroupAccountManagement::editGroup(const Row &display)
{
    if (Service::isProtected(display)) {
        showNotEditable();
        return;
    }
    ZamkoLogger::logAction(QStringLiteral("edit_group_initiated"), kTag, m_organization);
    m_editingGroup = display;
    m_name->setText(display.value(QStringLiteral("groupName")).toString());
    m_parent->setText(display.value(QStringLiteral("parentGroup")).toString());
    refreshForm();
    m_tabs->setCurrentIndex(0);
}

void WindowGroupAccountManagement::submitForm()
{
    if (m_isSaving)
        return;
    const QString name = m_name->text().trimmed();
    const QString parent = m_parent->text().trimmed();
    if (parent.isEmpty()) {
        MessageComponent::error(
            this, QStringLiteral("Please select a parent group before saving."));
        return;
    }
    if (name.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please enter a group name before saving."));
        return;
    }
    if (!SupabaseService::isAuthenticated())
        return;
    m_isSaving = true;
    refreshForm();
    const bool editing = m_editingGroup.has_value();
    const QString oldName
        = editing ? m_editingGroup->value(QStringLiteral("groupName")).toString() : QString();
    if (editing)
        ZamkoLogger::logAction(QStringLiteral("save_edited_group"), kTag, m_organization);
    else
        ZamkoLogger::logFormSubmit(m_organization);
    runAsync(
        this,
        [editing, oldName, name, parent]() -> std::optional<QString> {
            if (editing)
                return Service::saveEditedGroup(oldName, name, parent);
            Service::createGroup(name, parent);
            return std::nullopt;
        },
        [this, editing, name, oldName](const AsyncResult<std::optional<QString>> &result) {
            m_isSaving = false;
            if (!result.ok()) {
                finishSave(result.error(), std::nullopt, editing);
                return;
            }
            if (result.value()) {
                finishSave({}, result.value(), editing);
                return;
            }
            if (editing)
                ZamkoLogger::logUpdate(oldName, m_organization);
            else
                ZamkoLogger::logCreate(QStringLiteral("group"), name, kTag, m_organization);
            clearForm();
            loadExistingGroups();
            m_tabs->setCurrentIndex(1);
            emit actionFinished();
        });
}

void WindowGroupAccountManagement::finishSave(
    const QString &error, const std::optional<QString> &refusal, bool editing)
{
    // A refused or failed save keeps what was typed, so the user can correct it.
    refreshForm();
    if (refusal) {
        MessageComponent::error(this, *refusal);
    } else if (editing) {
        ZamkoLogger::logError(QStringLiteral("Failed to update group: ") + error, m_organization);
        MessageComponent::error(this, QStringLiteral("Error updating group: ") + error);
    } else {
        ZamkoLogger::logError(QStringLiteral("Failed to save group: ") + error, m_organization);
        Console::print(QStringLiteral("Error saving group: ") + error);
        MessageComponent::error(this, Service::saveErrorMessage(error));
    }
    emit actionFinished();
}

void WindowGroupAccountManagement::deleteGroup(const Row &display)
{
    if (Service::isProtected(display)) {
        showNotEditable();
        return;
    }
    ZamkoLogger::logAction(QStringLiteral("delete_group_initiated"), kTag, m_organization);
    const QString name = display.value(QStringLiteral("groupName")).toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Group Account"),
        QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.")
            .arg(name),
        [this, name] {
            if (!SupabaseService::isAuthenticated())
                return;
            runAsync(
                this, [name] { return Service::deleteGroup(name); },
                [this, name](const AsyncResult<std::optional<QString>> &result) {
                    if (!result.ok()) {
                        ZamkoLogger::logError(
                            QStringLiteral("Failed to delete group: ") + result.error(),
                            m_organization);
                        Console::print(QStringLiteral("Error deleting group: ") + result.error());
                        MessageComponent::error(
                            this, QStringLiteral("Error deleting group: ") + result.error());
                    } else if (result.value()) {
                        MessageComponent::error(this, *result.value(), 4000);
                    } else {
                        ZamkoLogger::logDelete(QStringLiteral("group"), name, kTag, m_organization);
                        loadExistingGroups();
                        MessageComponent::success(
                            this, QStringLiteral("Group \"%1\" deleted successfully!").arg(name));
                    }
                    emit actionFinished();
                });
        });
}

} // namespace torvane
