#include "ui/masters/window_broker_management.h"

#include "core/console.h"
#include "services/masters/account_expense_list.h"
#include "services/organization/indian_state.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_widgets.h"
#include "ui/masters/window_broker_list.h"
#include "ui/onboarding/state_selection_bottom_sheet.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString textOf(const Row &map, const char *key)
{
    return map.value(key).toString();
}

std::optional<QString> presentText(const Row &map, const char *key)
{
    return map.contains(key) ? std::optional<QString>(textOf(map, key)) : std::nullopt;
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

} // namespace

QString WindowBrokerManagement::commissionTypeFromChoice(const QString &choice)
{
    if (choice == QLatin1String("% Percentage"))
        return QStringLiteral("Percentage");
    if (choice == QLatin1String("Flat Amount"))
        return QStringLiteral("Flat");
    return QStringLiteral("Slab");
}

QString WindowBrokerManagement::commissionTypeLabel(const QString &type)
{
    if (type == QLatin1String("Percentage"))
        return QStringLiteral("% Percentage");
    if (type == QLatin1String("Flat"))
        return QStringLiteral("Flat Amount");
    return QStringLiteral("Slab-wise");
}

WindowBrokerManagement::WindowBrokerManagement(const Row &organization, QWidget *parent)
    : LedgerMasterScreen(organization, parent)
{
    setObjectName("windowBrokerManagement");
    QWidget *formTab = buildFormTab();
    m_list = new WindowBrokerList;
    setUpPages({"Add New Broker", {}, formTab, "➕", "addTab"},
        {"Existing Brokers", {}, m_list, "👥", "listTab"},
        {.headerTitle = "Dud - Broker Management", .shortTitle = "Broker Manager"});
    connect(m_list, &WindowBrokerList::editRequested, this, &WindowBrokerManagement::editBroker);
    connect(
        m_list, &WindowBrokerList::deleteRequested, this, &WindowBrokerManagement::deleteBroker);
    connect(m_list, &WindowBrokerList::refreshRequested, this, [this] {
        connect(
            this, &WindowBrokerManagement::brokersLoaded, this,
            [this] {
                MessageComponent::success(this,
                    QStringLiteral("Brokers refreshed! Found %1 brokers")
                        .arg(m_list->brokers().size()));
            },
            Qt::SingleShotConnection);
        loadBrokers();
    });

    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_list->table(); };
    MasterScreenLifecycle::attach(this,
        {.onOpen = {[this] { loadBrokers(); }, [this] { loadExpenseAccounts(); }},
            .onAdd = L::openForm(m_tabs, [this] { clearEditMode(); }),
            .onSave = [this] { submit(); },
            .onEdit = L::onHighlightedRow(table, [this](const Row &row) { editBroker(row); }),
            .onDelete = L::onHighlightedRow(table, [this](const Row &row) { deleteBroker(row); }),
            .onRefresh = [this] { loadBrokers(); },
            .onSearch = L::openSearch(m_tabs, [this] { return m_list->searchField(); }),
            .claimsBack = true});
}

QString WindowBrokerManagement::organizationId() const
{
    return textOf(m_organization, "organizationId");
}

QWidget *WindowBrokerManagement::buildFormTab()
{
    using Options = CentralizedTextField::Options;
    const auto picker = [](const QString &label, const QString &hint, const char *name,
                            std::function<void()> onTap) {
        return new CentralizedTextField(Options {
            .label = label, .hint = hint, .readOnly = true, .onTap = onTap, .objectName = name});
    };
    m_name = new CentralizedTextField(Options {.label = "Broker Name *",
        .hint = "Enter broker name",
        .validator =
            [](const QString &text) {
                return text.trimmed().isEmpty() ? QStringLiteral("Enter broker name") : QString();
            },
        .objectName = "brokerNameField"});
    m_contact = new CentralizedTextField(Options {.label = "Contact Number",
        .hint = "Enter contact number",
        .inputHints = Qt::ImhDialableCharactersOnly,
        .objectName = "contactField"});
    m_email = new CentralizedTextField(Options {.label = "Email Address",
        .hint = "Enter email address",
        .inputHints = Qt::ImhEmailCharactersOnly,
        .objectName = "emailField"});
    m_group = picker("Group Account", "Select Group Account", "groupField", [this] {
        GroupPickerOptions options;
        options.organization = m_organization;
        GroupSelectionBottomSheet::show(
            this, [this](const QString &group) { chooseGroup(group); }, "Group", options);
    });
    m_type = picker("Broker Type", "", "brokerTypeField", [this] {
        openListPicker(
            "Broker Type", kBrokerTypes, [this](const QString &type) { chooseBrokerType(type); });
    });
    m_remarks = new CentralizedTextField(Options {.label = "Remarks / Notes (Optional)",
        .hint = "Enter remarks or notes (optional)",
        .maxLines = 2,
        .objectName = "remarksField"});
    m_address = new CentralizedTextField(
        Options {.label = "Address", .hint = "Enter address", .objectName = "addressField"});
    m_city = new CentralizedTextField(
        Options {.label = "City", .hint = "Enter city", .objectName = "cityField"});
    m_state = picker("State", "Select State", "stateField", [this] {
        StateSelectionBottomSheet::show(
            this, IndianState::names(), [this](const QString &state) { chooseState(state); },
            m_state->text().isEmpty() ? std::nullopt : std::optional<QString>(m_state->text()));
    });
    m_commissionTypeField = picker("Commission Type", "", "commissionTypeField", [this] {
        openListPicker("Commission Type", kCommissionTypeChoices,
            [this](const QString &choice) { chooseCommissionType(choice); });
    });
    m_commissionRate = new CentralizedTextField(Options {.label = "Commission Rate",
        .hint = "e.g. 2% or ₹500",
        .validator =
            [this](const QString &text) {
                return m_commissionOn && text.trimmed().isEmpty()
                    ? QStringLiteral("Enter commission rate")
                    : QString();
            },
        .objectName = "commissionRateField"});
    m_applicableOn = picker("Commission Applicable On", "", "applicableOnField", [this] {
        openListPicker("Commission Applicable On", kApplicableOn,
            [this](const QString &choice) { chooseApplicableOn(choice); });
    });
    m_expense = picker("Default Expense Account", "Select expense account", "expenseAccountField",
        [this] { openExpenseAccountPicker(); });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(16);
    m_heading = LedgerMasterParts::heading();
    column->addWidget(m_heading.card);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Broker Information"), {},
        {MasterWidgets::sideBySide(m_name, m_contact), MasterWidgets::sideBySide(m_email, m_group),
            MasterWidgets::sideBySide(m_type, m_remarks)}));

    m_addressSwitch = new QCheckBox;
    m_addressSwitch->setObjectName("addressSectionSwitch");
    connect(m_addressSwitch, &QCheckBox::toggled, this, [this](bool on) { setAddressSection(on); });
    m_addressFields = new QWidget;
    auto *addressColumn = new QVBoxLayout(m_addressFields);
    addressColumn->setContentsMargins(0, 0, 0, 0);
    addressColumn->addWidget(MasterWidgets::sideBySide(m_address, m_city));
    addressColumn->addWidget(m_state);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("Address & Contact Information"), {}, {m_addressFields}, m_addressSwitch));

    m_commissionSwitch = new QCheckBox;
    m_commissionSwitch->setObjectName("commissionSectionSwitch");
    connect(m_commissionSwitch, &QCheckBox::toggled, this,
        [this](bool on) { setCommissionSection(on); });
    m_commissionFields = new QWidget;
    auto *commissionColumn = new QVBoxLayout(m_commissionFields);
    commissionColumn->setContentsMargins(0, 0, 0, 0);
    commissionColumn->addWidget(MasterWidgets::sideBySide(m_commissionTypeField, m_commissionRate));
    commissionColumn->addWidget(m_applicableOn);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("Commission Details"), {}, {m_commissionFields}, m_commissionSwitch));
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Default Expense Account"), {}, {m_expense}));

    m_save = LedgerMasterParts::saveButton("saveBrokerButton");
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(m_save);
    column->addStretch(1);
    QWidget *page = LedgerMasterParts::scrollPage(content);
    refreshForm();
    return page;
}

void WindowBrokerManagement::refreshForm()
{
    LedgerMasterParts::showHeading(m_heading, QStringLiteral("Broker"), m_isEditMode,
        m_editingBroker ? textOf(*m_editingBroker, "name") : QString());
    LedgerMasterParts::showSaveState(m_save, QStringLiteral("Broker"), m_isEditMode, m_saving);
    m_group->setText(m_selectedGroup.value_or(QString()));
    m_type->setText(m_brokerType);
    m_commissionTypeField->setText(commissionTypeLabel(m_commissionType));
    m_applicableOn->setText(m_commissionApplicableOn);
    m_expense->setText(m_defaultExpenseAccount.value_or(QString()));
    m_addressSwitch->setChecked(m_addressOn);
    m_addressFields->setVisible(m_addressOn);
    m_commissionSwitch->setChecked(m_commissionOn);
    m_commissionFields->setVisible(m_commissionOn);
}

void WindowBrokerManagement::openListPicker(
    const QString &label, const QStringList &items, std::function<void(const QString &)> onChosen)
{
    // A plain list of texts: the state picker's region chips and GST lines mean nothing here.
    AccountSelectionBottomSheet::show(this, items, std::move(onChosen), label);
}

void WindowBrokerManagement::openExpenseAccountPicker()
{
    if (m_expenseAccounts.isEmpty()) {
        MessageComponent::warning(this, QStringLiteral("No expense accounts available"), 4000);
        return;
    }
    AccountPickerOptions options;
    options.accountGroups = m_expenseAccountTypes;
    options.company = m_organization;
    options.selectedValue = m_defaultExpenseAccount;
    AccountSelectionBottomSheet::show(
        this, m_expenseAccounts, [this](const QString &name) { chooseExpenseAccount(name); },
        "Expense Account", options);
}

void WindowBrokerManagement::chooseGroup(const QString &group)
{
    m_selectedGroup = group;
    refreshForm();
}

void WindowBrokerManagement::chooseBrokerType(const QString &type)
{
    m_brokerType = type;
    refreshForm();
}

void WindowBrokerManagement::chooseState(const QString &state)
{
    m_state->setText(state);
}

void WindowBrokerManagement::chooseCommissionType(const QString &choice)
{
    m_commissionType = commissionTypeFromChoice(choice);
    refreshForm();
}

void WindowBrokerManagement::chooseApplicableOn(const QString &choice)
{
    m_commissionApplicableOn = choice;
    refreshForm();
}

void WindowBrokerManagement::chooseExpenseAccount(const QString &account)
{
    m_defaultExpenseAccount = account;
    refreshForm();
}

void WindowBrokerManagement::setAddressSection(bool on)
{
    m_addressOn = on;
    refreshForm();
}

void WindowBrokerManagement::setCommissionSection(bool on)
{
    m_commissionOn = on;
    refreshForm();
}

QList<LedgerMasterParts::BoundField> WindowBrokerManagement::textFields() const
{
    return {{m_name, "name"}, {m_contact, "contact"}, {m_email, "email"}, {m_address, "address"},
        {m_city, "city"}, {m_state, "state"}, {m_commissionRate, "commissionRate"},
        {m_remarks, "remarks"}};
}

BrokerMasterService::Form WindowBrokerManagement::form() const
{
    BrokerMasterService::Form form;
    form.name = m_name->text().trimmed();
    form.contact = m_contact->text().trimmed();
    form.email = m_email->text().trimmed();
    form.address = m_address->text().trimmed();
    form.city = m_city->text().trimmed();
    form.district = m_district.trimmed();
    form.state = m_state->text().trimmed();
    form.commissionRate = m_commissionRate->text().trimmed();
    form.commissionType = m_commissionType;
    form.commissionApplicableOn = m_commissionApplicableOn;
    form.brokerType = m_brokerType;
    form.remarks = m_remarks->text().trimmed();
    form.defaultExpenseAccount = m_defaultExpenseAccount;
    form.group = m_selectedGroup;
    return form;
}

void WindowBrokerManagement::loadBrokers()
{
    const QString id = organizationId();
    runAsync(
        this, [id] { return BrokerMasterService::loadBrokers(id); },
        [this](const AsyncResult<RowList> &result) {
            m_list->setBrokers(result.valueOr({}));
            emit brokersLoaded();
        });
}

void WindowBrokerManagement::loadExpenseAccounts()
{
    runAsync(
        this, [] { return AccountExpenseList::load(); },
        [this](const AsyncResult<AccountExpenseList> &result) {
            if (!result.ok())
                Console::print(
                    QStringLiteral("Error loading expense accounts: %1").arg(result.error()));
            const AccountExpenseList list = result.valueOr({});
            m_expenseAccounts = list.names;
            m_expenseAccountTypes = list.types;
            emit expenseAccountsLoaded();
        });
}

void WindowBrokerManagement::submit()
{
    if (m_saving)
        return;
    const bool nameValid = m_name->validate();
    if (!m_commissionRate->validate() || !nameValid)
        return;
    if (isBlank(m_selectedGroup)) {
        MessageComponent::error(this, QStringLiteral("Please select a Group Account"), 4000);
        return;
    }
    if (isBlank(m_defaultExpenseAccount)) {
        MessageComponent::error(
            this, QStringLiteral("Please select a Default Expense Account"), 4000);
        return;
    }
    m_saving = true;
    refreshForm();
    const BrokerMasterService::Form snapshot = form();
    const bool editing = m_isEditMode && m_editingBroker;
    const qint64 brokerId = editing ? m_editingBroker->value("id").toLongLong() : 0;
    const QString organization = organizationId();
    runAsync(
        this,
        [snapshot, editing, brokerId, organization] {
            if (editing)
                BrokerMasterService::updateBroker(organization, brokerId, snapshot);
            else
                BrokerMasterService::addBroker(organization, snapshot);
        },
        [this, editing, name = snapshot.name](const AsyncResult<void> &result) {
            m_saving = false;
            if (!result.ok()) {
                refreshForm();
                LedgerMasterParts::showSaveError(
                    this, QStringLiteral("Broker"), editing, result.error());
                emit saveFinished(false);
                return;
            }
            clearEditMode();
            m_tabs->setCurrentIndex(1);
            connect(
                this, &WindowBrokerManagement::brokersLoaded, this,
                [this, editing, name] {
                    MessageComponent::success(this,
                        QStringLiteral("Broker \"%1\" %2 successfully!")
                            .arg(name, editing ? "updated" : "added"),
                        4000);
                    emit saveFinished(true);
                },
                Qt::SingleShotConnection);
            loadBrokers();
        });
}

void WindowBrokerManagement::clearEditMode()
{
    m_isEditMode = false;
    m_editingBroker.reset();
    LedgerMasterParts::fill(textFields(), {});
    m_district.clear();
    m_defaultExpenseAccount.reset();
    refreshForm();
}

void WindowBrokerManagement::editBroker(const Row &broker)
{
    m_isEditMode = true;
    m_editingBroker = broker;
    LedgerMasterParts::fill(textFields(), broker);
    m_district = textOf(broker, "district");
    m_commissionType = presentText(broker, "commissionType").value_or("Percentage");
    m_commissionApplicableOn = presentText(broker, "commissionApplicableOn").value_or("Sales");
    m_brokerType = presentText(broker, "brokerType").value_or("Agent");
    m_defaultExpenseAccount = presentText(broker, "defaultExpenseAccount");
    m_selectedGroup = presentText(broker, "groupAccount");
    m_addressOn = !textOf(broker, "address").isEmpty();
    m_commissionOn = !textOf(broker, "commissionRate").isEmpty();
    refreshForm();
    m_tabs->setCurrentIndex(0);
    MessageComponent::info(
        this, QStringLiteral("Broker loaded for editing: %1").arg(m_name->text()));
}

void WindowBrokerManagement::deleteBroker(const Row &broker)
{
    LedgerMasterParts::confirmDelete(
        this, QStringLiteral("Broker"), broker, [this, broker] { performDelete(broker); });
}

void WindowBrokerManagement::performDelete(const Row &broker)
{
    const QString name = textOf(broker, "name");
    const qint64 id = broker.value("id").toLongLong();
    const QString organization = organizationId();
    runAsync(
        this, [organization, id] { return BrokerMasterService::deleteBroker(organization, id); },
        [this, name](const AsyncResult<BrokerMasterService::DeleteOutcome> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error deleting broker: %1").arg(result.error()));
                emit deleteFinished(false);
                return;
            }
            connect(
                this, &WindowBrokerManagement::brokersLoaded, this,
                [this, name] {
                    MessageComponent::success(
                        this, QStringLiteral("Broker \"%1\" deleted successfully").arg(name));
                    emit deleteFinished(true);
                },
                Qt::SingleShotConnection);
            loadBrokers();
        });
}

} // namespace torvane
