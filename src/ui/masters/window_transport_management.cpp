#include "ui/masters/window_transport_management.h"

#include "core/console.h"
#include "services/activity/activity_screens.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/masters/transport_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_widgets.h"
#include "ui/masters/window_transport_list.h"
#include "ui/masters/window_transport_type_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString kActivityType = QStringLiteral("Transport Management");

QString textOf(const Row &map, const char *key)
{
    return map.value(key).toString();
}

} // namespace

WindowTransportManagement::WindowTransportManagement(const Row &organization, QWidget *parent)
    : LedgerMasterScreen(organization, parent)
{
    setObjectName("windowTransportManagement");
    QWidget *formTab = buildFormTab();
    m_list = new WindowTransportList;
    setUpPages({"Add New Transport", {}, formTab, "➕", "addTab"},
        {"Existing Transports", {}, m_list, "🚚", "listTab"},
        {.headerTitle = "Dud - Transaport Management", .shortTitle = "Transport Manager"});
    connect(m_list, &WindowTransportList::editRequested, this,
        &WindowTransportManagement::editTransport);
    connect(m_list, &WindowTransportList::deleteRequested, this,
        &WindowTransportManagement::deleteTransport);
    connect(m_list, &WindowTransportList::refreshRequested, this, [this] {
        MessageComponent::info(this, QStringLiteral("Refreshing transports..."));
        connect(
            this, &WindowTransportManagement::transportsLoaded, this,
            [this] {
                MessageComponent::success(this,
                    QStringLiteral("All transports refreshed! Found %1 transports")
                        .arg(m_list->filteredTransports().size()));
            },
            Qt::SingleShotConnection);
        loadTransports();
    });

    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_list->table(); };
    MasterScreenLifecycle::attach(this,
        {.onOpen = {[this] { loadTransports(); }},
            .onAdd = L::openForm(m_tabs, [this] { clearEditMode(); }),
            .onSave = [this] { submit(); },
            .onEdit = L::onHighlightedRow(table, [this](const Row &row) { editTransport(row); }),
            .onDelete
            = L::onHighlightedRow(table, [this](const Row &row) { deleteTransport(row); }),
            .onRefresh = [this] { loadTransports(); },
            .onSearch = L::openSearch(m_tabs, [this] { return m_list->searchField(); }),
            .claimsBack = true});
}

QWidget *WindowTransportManagement::buildFormTab()
{
    using Options = CentralizedTextField::Options;
    const auto required = [](const QString &message) {
        return [message](
                   const QString &text) { return text.trimmed().isEmpty() ? message : QString(); };
    };
    const auto bankRequired = [this](const QString &text) {
        return m_bankDetailsEnabled && text.trimmed().isEmpty() ? QStringLiteral("Required")
                                                                : QString();
    };
    // Made last to first so that each field can hand Enter on to the next one.
    m_branchAddress = new CentralizedTextField(Options {.label = "Branch Address (optional)",
        .hint = "Enter branch address (optional)",
        .maxLines = 2,
        .objectName = "branchAddressField"});
    m_branch = new CentralizedTextField(Options {.label = "Branch Name *",
        .hint = "Enter branch name",
        .validator = bankRequired,
        .nextFocus = m_branchAddress->editor(),
        .objectName = "branchNameField"});
    m_ifsc = new CentralizedTextField(Options {.label = "IFSC Code *",
        .hint = "Enter IFSC code",
        .validator = bankRequired,
        .nextFocus = m_branch->editor(),
        .objectName = "ifscCodeField"});
    m_accountNumber = new CentralizedTextField(Options {.label = "Account Number *",
        .hint = "Enter account number",
        .validator = bankRequired,
        .nextFocus = m_ifsc->editor(),
        .inputHints = Qt::ImhDigitsOnly,
        .objectName = "accountNumberField"});
    m_holder = new CentralizedTextField(Options {.label = "Account Holder Name *",
        .hint = "Enter account holder name",
        .validator = bankRequired,
        .nextFocus = m_accountNumber->editor(),
        .objectName = "accountHolderField"});
    m_address = new CentralizedTextField(Options {
        .label = "Address", .hint = "Enter address", .maxLines = 3, .objectName = "addressField"});
    m_gst = new CentralizedTextField(Options {.label = "GST Number",
        .hint = "Enter GST number",
        .nextFocus = m_address->editor(),
        .objectName = "gstNumberField"});
    m_email = new CentralizedTextField(Options {.label = "Email ID",
        .hint = "Enter email ID",
        .nextFocus = m_gst->editor(),
        .inputHints = Qt::ImhEmailCharactersOnly,
        .objectName = "emailField"});
    m_contact = new CentralizedTextField(Options {.label = "Contact Number",
        .hint = "Enter contact number",
        .nextFocus = m_email->editor(),
        .inputHints = Qt::ImhDialableCharactersOnly,
        .objectName = "contactField"});
    m_owner = new CentralizedTextField(Options {.label = "Owner Name",
        .hint = "Enter owner name",
        .nextFocus = m_contact->editor(),
        .objectName = "ownerNameField"});
    m_name = new CentralizedTextField(Options {.label = "Transport Name *",
        .hint = "Enter transport name",
        .validator = required("Enter transport name"),
        .nextFocus = m_owner->editor(),
        .objectName = "transportNameField"});
    m_group = new CentralizedTextField(Options {.label = "Select Group",
        .hint = "Select transport group",
        .readOnly = true,
        .onTap =
            [this] {
                GroupPickerOptions options;
                options.isTransportFilter = true;
                options.selectedValue = m_selectedGroup;
                options.organization = m_organization;
                GroupSelectionBottomSheet::show(
                    this, [this](const QString &group) { chooseGroup(group); }, "Group Account",
                    options);
            },
        .objectName = "groupField"});
    m_type = new CentralizedTextField(Options {.label = "Transport Type",
        .hint = "Select transport type",
        .readOnly = true,
        .onTap =
            [this] {
                WindowTransportTypeSheet::show(
                    this, [this](const QString &type) { chooseTransportType(type); },
                    m_selectedType);
            },
        .objectName = "transportTypeField"});

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(16);
    m_heading = LedgerMasterParts::heading();
    column->addWidget(m_heading.card);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Basic Details"), {},
        {MasterWidgets::sideBySide(m_name, m_owner), MasterWidgets::sideBySide(m_group, m_type)}));
    column->addWidget(new SectionBodyContainer(QStringLiteral("Contact Information"), {},
        {MasterWidgets::sideBySide(m_contact, m_email),
            MasterWidgets::sideBySide(m_gst, m_address)}));

    m_bankSwitch = new QCheckBox(QStringLiteral("Disabled"));
    m_bankSwitch->setObjectName("bankDetailsSwitch");
    connect(
        m_bankSwitch, &QCheckBox::toggled, this, [this](bool on) { setBankDetailsEnabled(on); });
    m_bankFields = new QWidget;
    auto *bankColumn = new QVBoxLayout(m_bankFields);
    bankColumn->setContentsMargins(0, 0, 0, 0);
    bankColumn->addWidget(MasterWidgets::sideBySide(m_holder, m_accountNumber));
    bankColumn->addWidget(MasterWidgets::sideBySide(m_ifsc, m_branch));
    bankColumn->addWidget(MasterWidgets::sideBySide(m_branchAddress, nullptr));
    m_bankFields->setVisible(false);
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Bank Details"), {}, {m_bankFields}, m_bankSwitch));

    m_save = LedgerMasterParts::saveButton("saveTransportButton");
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(m_save);
    column->addStretch(1);
    QWidget *page = LedgerMasterParts::scrollPage(content);
    refreshHeading();
    refreshSaveButton();
    return page;
}

void WindowTransportManagement::refreshHeading()
{
    const QString name = m_editingTransport ? textOf(*m_editingTransport, "name") : QString();
    LedgerMasterParts::showHeading(m_heading, QStringLiteral("Transport"), m_isEditMode,
        name.isEmpty() ? QStringLiteral("Unknown") : name);
}

void WindowTransportManagement::refreshSaveButton()
{
    LedgerMasterParts::showSaveState(m_save, QStringLiteral("Transport"), m_isEditMode, m_saving);
}

void WindowTransportManagement::chooseGroup(const QString &group)
{
    m_selectedGroup = group;
    m_group->setText(group);
}

void WindowTransportManagement::chooseTransportType(const QString &type)
{
    m_selectedType = type.isEmpty() ? std::nullopt : std::optional<QString>(type);
    m_type->setText(type);
}

void WindowTransportManagement::setBankDetailsEnabled(bool enabled)
{
    m_bankDetailsEnabled = enabled;
    if (m_bankSwitch->isChecked() != enabled)
        m_bankSwitch->setChecked(enabled);
    m_bankSwitch->setText(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    m_bankSwitch->setStyleSheet(
        enabled ? QStringLiteral("color:#2E7D32;") : QStringLiteral("color:#757575;"));
    if (!enabled)
        for (CentralizedTextField *field :
            {m_holder, m_accountNumber, m_ifsc, m_branch, m_branchAddress})
            field->setText({});
    m_bankFields->setVisible(enabled);
}

QList<LedgerMasterParts::BoundField> WindowTransportManagement::textFields() const
{
    return {{m_name, "name"}, {m_owner, "ownerName"}, {m_contact, "contact"}, {m_email, "email"},
        {m_gst, "gstNumber"}, {m_address, "address"}};
}

TransportMasterService::Form WindowTransportManagement::form() const
{
    TransportMasterService::Form form;
    form.name = m_name->text().trimmed();
    form.ownerName = m_owner->text().trimmed();
    form.contact = m_contact->text().trimmed();
    form.address = m_address->text().trimmed();
    form.gstNumber = m_gst->text().trimmed();
    form.email = m_email->text().trimmed();
    form.group = m_selectedGroup;
    form.transportType = m_selectedType.value_or(QString());
    form.bankDetailsEnabled = m_bankDetailsEnabled;
    form.accountHolder = m_holder->text().trimmed();
    form.accountNumber = m_accountNumber->text().trimmed();
    form.ifscCode = m_ifsc->text().trimmed();
    form.branchName = m_branch->text().trimmed();
    form.branchAddress = m_branchAddress->text().trimmed();
    return form;
}

void WindowTransportManagement::loadTransports()
{
    runAsync(
        this, [] { return TransportService::loadTransports(); },
        [this](const AsyncResult<RowList> &result) {
            m_transports = result.valueOr({});
            m_list->setTransports(m_transports);
            emit transportsLoaded();
        });
}

void WindowTransportManagement::submit()
{
    if (m_saving)
        return;
    bool valid = true;
    for (CentralizedTextField *field : {m_name, m_holder, m_accountNumber, m_ifsc, m_branch})
        valid = field->validate() && valid;
    if (!valid)
        return;

    m_saving = true;
    refreshSaveButton();
    // The save works on the form as it stands now; later edits reach neither row.
    const TransportMasterService::Form snapshot = form();
    const bool editing = m_isEditMode && m_editingTransport;
    const QString transportId = editing ? textOf(*m_editingTransport, "id") : QString();
    const OrganizationState *state = AppState::organization();
    const QString organizationName = state->organizationName().value_or(QString());
    const QString ownerName = state->ownerName().value_or(QString());
    runAsync(
        this,
        [snapshot, editing, transportId, organizationName, ownerName] {
            if (editing)
                TransportMasterService::updateTransport(transportId, snapshot);
            else
                TransportMasterService::addTransport(snapshot);
            SupabaseRecentActivitiesService::addRecentActivity(kActivityType,
                editing ? "UPDATE" : "CREATE",
                snapshot.name.isEmpty() ? QStringLiteral("Unknown") : snapshot.name,
                organizationName, ownerName, ActivityScreens::kTransport);
        },
        [this, editing](const AsyncResult<void> &result) {
            m_saving = false;
            if (!result.ok()) {
                Console::print(QStringLiteral("DEBUG: Error occurred: %1").arg(result.error()));
                refreshSaveButton();
                LedgerMasterParts::showSaveError(
                    this, QStringLiteral("Transport"), editing, result.error());
                emit saveFinished(false);
                return;
            }
            clearEditMode();
            m_tabs->setCurrentIndex(1);
            connect(
                this, &WindowTransportManagement::transportsLoaded, this,
                [this] { emit saveFinished(true); }, Qt::SingleShotConnection);
            loadTransports();
        });
}

void WindowTransportManagement::clearEditMode()
{
    m_isEditMode = false;
    m_editingTransport.reset();
    LedgerMasterParts::fill(textFields(), {});
    setBankDetailsEnabled(false);
    m_selectedGroup.reset();
    m_group->setText({});
    chooseTransportType({});
    refreshHeading();
    refreshSaveButton();
}

void WindowTransportManagement::editTransport(const Row &transport)
{
    m_isEditMode = true;
    m_editingTransport = transport;
    LedgerMasterParts::fill(textFields(), transport);
    const bool bank = transport.value("bankDetailsEnabled").toBool();
    setBankDetailsEnabled(bank);
    if (bank) {
        m_holder->setText(textOf(transport, "accountHolder"));
        m_accountNumber->setText(textOf(transport, "accountNumber"));
        m_ifsc->setText(textOf(transport, "ifscCode"));
        m_branch->setText(textOf(transport, "branchName"));
        m_branchAddress->setText(textOf(transport, "branchAddress"));
    }
    chooseTransportType(textOf(transport, "transportType"));
    if (transport.contains("groupAccount"))
        chooseGroup(textOf(transport, "groupAccount"));
    else {
        m_selectedGroup.reset();
        m_group->setText({});
    }
    refreshHeading();
    refreshSaveButton();
    m_tabs->setCurrentIndex(0);
    MessageComponent::success(
        this, QStringLiteral("Transport loaded for editing: %1").arg(m_name->text()));
}

void WindowTransportManagement::deleteTransport(const Row &transport)
{
    LedgerMasterParts::confirmDelete(this, QStringLiteral("Transport"), transport,
        [this, transport] { performDelete(transport); });
}

void WindowTransportManagement::performDelete(const Row &transport)
{
    const QString name = textOf(transport, "name");
    const QString id = textOf(transport, "id");
    const OrganizationState *state = AppState::organization();
    const QString organizationName = state->organizationName().value_or(QString());
    const QString ownerName = state->ownerName().value_or(QString());
    runAsync(
        this,
        [id, name, organizationName, ownerName] {
            const auto outcome = TransportMasterService::deleteTransport(id);
            SupabaseRecentActivitiesService::addRecentActivity(kActivityType, "DELETE", name,
                organizationName, ownerName, ActivityScreens::kTransport);
            return outcome;
        },
        [this, name](const AsyncResult<TransportMasterService::DeleteOutcome> &result) {
            if (!result.ok()) {
                showOutcome(false,
                    QStringLiteral("Error deleting transport and account: %1").arg(result.error()));
                emit deleteFinished(false);
                return;
            }
            loadTransports();
            showOutcome(true,
                QStringLiteral("Transport \"%1\" deleted successfully%2")
                    .arg(name,
                        result.value().accountDeleted ? QStringLiteral(" (account auto-deleted)")
                                                      : QString()));
            emit deleteFinished(true);
        });
}

void WindowTransportManagement::showOutcome(bool success, const QString &text)
{
    auto *content = new QWidget;
    content->setObjectName("outcomeSheet");
    auto *column = new QVBoxLayout(content);
    auto *icon = new QLabel(success ? QStringLiteral("✔") : QStringLiteral("✖"), content);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(
        QStringLiteral("font-size:36px;color:%1;").arg(success ? "#2E7D32" : "#D32F2F"));
    auto *title
        = new QLabel(success ? QStringLiteral("Success!") : QStringLiteral("Error!"), content);
    title->setObjectName("outcomeTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600;"));
    auto *message = new QLabel(text, content);
    message->setObjectName("outcomeText");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    auto *ok = new QPushButton(QStringLiteral("OK"), content);
    ok->setObjectName("outcomeOkButton");
    connect(ok, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(message);
    column->addWidget(ok);
    content->setMinimumWidth(360);
    BottomSheet::open(this, content, {.placement = BottomSheet::Placement::Center});
}

} // namespace torvane
