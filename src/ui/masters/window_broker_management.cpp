/*
 * Runs the broker master screen: a form for adding and editing, and a list of the existing
 * brokers. description() hands the base screen the text fields, the service calls and the phrases,
 * while buildForm() and buildList() supply the two pages. Values picked from sheets live in
 * members rather than in the fields; the choose methods change a member and refreshForm() copies
 * it to the widgets. On saving, form() joins the field texts and these members into one service
 * form, and showKept() goes the other way when a broker is edited or the form is cleared. Expense
 * accounts are loaded separately in the background.
 */
#include "ui/masters/window_broker_management.h"

#include "core/console.h"
#include "core/row_values.h"
#include "services/base/indian_state.h"
#include "services/masters/account_expense_list.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_tab_pages.h"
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

// Tells an absent key from an empty text: a missing key gives nullopt, but a key holding "" gives
// an empty string. Callers that use value_or() therefore get their default only when the key is
// absent.
std::optional<QString> presentText(const Row &map, const char *key)
{
    return map.contains(key) ? std::optional<QString>(RowValues::text(map, key)) : std::nullopt;
}

// Treats unset and empty alike, which matters for rows that carry the key with an empty text.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

} // namespace

// Turns the text shown in the picker into the word that is stored, so "Flat Amount" becomes
// "Flat". Whatever matches neither comparison becomes "Slab". commissionTypeLabel() is the
// reverse, and a change to a choice text has to be made in both.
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
    : MasterListFormScreen(organization, parent)
{
    // Connected before open(), so that no load started from there can finish unheard.
    connect(this, &MasterListFormScreen::loaded, this, &WindowBrokerManagement::brokersLoaded);
    // Called from this constructor and not left to the base one, since virtual calls made while
    // the base is being constructed would not reach the overrides in this class.
    open(description());
    loadExpenseAccounts();
}

MasterScreenDescription WindowBrokerManagement::description()
{
    using Options = CentralizedTextField::Options;
    // The callbacks for loading, saving and deleting capture this copy instead of the screen, so
    // they touch neither members nor widgets. Keep it that way: what they need from the form
    // arrives in their arguments.
    const QString organization = organizationId();
    // Makes a field with no picker of its own; the state field below is written out because it has
    // one.
    const auto text = [](const char *key, Options options) {
        return MasterFormField {key, std::move(options)};
    };
    return {
        .objectName = "windowBrokerManagement",
        .layout = {.headerTitle = "Dud - Broker Management",
            .shortTitle = "Broker Manager",
            .sidebarOrganizationWhenEmpty = Row {{"organizationName", "Zamko"}, {"dataPath", ""}}},
        .formTab = {"Add New Broker", {}, nullptr, "➕", "addTab"},
        .listTab = {"Existing Brokers", {}, nullptr, "👥", "listTab"},
        // The list is the broker list's own, with its search, count and refresh.
        .listObjectName = {},
        .listTitle = {},
        .listSubtitle = {},
        .searchHint = {},
        .columns = {},
        .nameKey = "name",
        .fields = {text("name",
                       {.label = "Broker Name *",
                           .hint = "Enter broker name",
                           .validator =
                               [](const QString &text) {
                                   // An empty answer means the text is valid. The text is trimmed
                                   // first, so a name of blanks only is turned down.
                                   return text.trimmed().isEmpty()
                                       ? QStringLiteral("Enter broker name")
                                       : QString();
                               },
                           .objectName = "brokerNameField"}),
            text("contact",
                {.label = "Contact Number",
                    .hint = "Enter contact number",
                    .inputHints = Qt::ImhDialableCharactersOnly,
                    .objectName = "contactField"}),
            text("email",
                {.label = "Email Address",
                    .hint = "Enter email address",
                    .inputHints = Qt::ImhEmailCharactersOnly,
                    .objectName = "emailField"}),
            text("address",
                {.label = "Address", .hint = "Enter address", .objectName = "addressField"}),
            text("city", {.label = "City", .hint = "Enter city", .objectName = "cityField"}),
            {"state",
                {.label = "State",
                    .hint = "Select State",
                    .readOnly = true,
                    .objectName = "stateField"},
                [this](const QString &current, std::function<void(const QString &)> pick) {
                    // The field's current text is passed as the selection, and an empty one as no
                    // selection at all. The chosen state goes back through pick.
                    StateSelectionBottomSheet::show(this, IndianState::names(), std::move(pick),
                        current.isEmpty() ? std::nullopt : std::optional<QString>(current));
                }},
            text("commissionRate",
                {.label = "Commission Rate",
                    .hint = "e.g. 2% or ₹500",
                    .validator =
                        [this](const QString &text) {
                            // Reads the switch each time it runs, so the rate is required only
                            // while the commission section is on. Any text that is not blank
                            // passes, as the rate is free text such as "2%" or "₹500".
                            return m_commissionOn && text.trimmed().isEmpty()
                                ? QStringLiteral("Enter commission rate")
                                : QString();
                        },
                    .objectName = "commissionRateField"}),
            text("remarks",
                {.label = "Remarks / Notes (Optional)",
                    .hint = "Enter remarks or notes (optional)",
                    .maxLines = 2,
                    .objectName = "remarksField"})},
        .values = {{"form", [this] { return QVariant::fromValue(form()); },
            [this](const std::optional<Row> &broker) { showKept(broker); }}},
        .submitObjectName = "saveBrokerButton",
        .load = [organization] { return BrokerMasterService::loadBrokers(organization); },
        .tellsAfterReload = true,
        .add =
            [organization](const Row &values) {
                // The "form" key must match the entry under values above, where form() was
                // wrapped. With a different key the conversion would quietly yield a default form
                // instead of failing.
                BrokerMasterService::addBroker(
                    organization, values.value("form").value<BrokerMasterService::Form>());
                // The answer is the same default one every time, so a failure in the service can
                // leave this callback only as an exception.
                return MasterSaveAnswer {};
            },
        .update =
            [organization](const Row &broker, const Row &values) {
                // The id comes from the row being edited and everything else from the form, so a
                // changed name still updates the same broker.
                BrokerMasterService::updateBroker(organization, broker.value("id").toLongLong(),
                    values.value("form").value<BrokerMasterService::Form>());
                return MasterSaveAnswer {};
            },
        .remove =
            [organization](const Row &broker) {
                BrokerMasterService::deleteBroker(organization, broker.value("id").toLongLong());
                return MasterRefusal {};
            },
        .check = [this](const Row &) { return refusal(); },
        .phrases = {.submit = "Add Broker",
            .submitEditing = "Update Broker",
            .saved =
                [](const std::optional<Row> &edited, const QString &name) {
                    // Name and verb are filled in one pass, so a broker name that contains "%2" is
                    // shown as typed. The name is trimmed here to match what form() saves.
                    return QStringLiteral("Broker \"%1\" %2 successfully!")
                        .arg(name.trimmed(), edited ? "updated" : "added");
                },
            .saveFailed =
                [](bool updating, const QString &error) {
                    return QStringLiteral("Error %1 broker: %2")
                        .arg(updating ? "updating" : "adding", error);
                },
            .saveMessageMs = 4000,
            .loadedForEditing =
                [](const QString &name) {
                    return QStringLiteral("Broker loaded for editing: %1").arg(name);
                },
            .loadedForEditingIsInfo = true,
            .deleteTitle = "Delete Broker",
            .deleteQuestion
            = "Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.",
            .deleted = "Broker \"%1\" deleted successfully",
            .deleteFailed = "Error deleting broker: "},
    };
}

QString WindowBrokerManagement::organizationId() const
{
    return RowValues::text(organization(), "organizationId");
}

int WindowBrokerManagement::currentTab() const
{
    return tabs()->currentIndex();
}

// Collects the fields the base made from description(), adds the picker fields that only this
// screen has, and arranges them in sections. It has to run before this class's refreshForm(),
// which uses the picker fields, switches and section widgets without checking for null.
QWidget *WindowBrokerManagement::buildForm()
{
    using Options = CentralizedTextField::Options;
    // Makes a read-only field that opens a sheet when tapped. Its text is only a display of a
    // member, so it is written in refreshForm() and never read back by form().
    const auto picker = [](const QString &label, const QString &hint, const char *name,
                            std::function<void()> onTap) {
        return new CentralizedTextField(Options {
            .label = label, .hint = hint, .readOnly = true, .onTap = onTap, .objectName = name});
    };
    m_name = field("name");
    m_contact = field("contact");
    m_email = field("email");
    m_remarks = field("remarks");
    m_address = field("address");
    m_city = field("city");
    m_state = field("state");
    m_commissionRate = field("commissionRate");
    // The group and the other picker fields are not among the described fields, so their values
    // travel through showKept() and form() instead.
    m_group = picker("Group Account", "Select Group Account", "groupField", [this] {
        GroupPickerOptions options;
        options.organization = organization();
        GroupSelectionBottomSheet::show(
            this, [this](const QString &group) { chooseGroup(group); }, "Group", options);
    });
    m_type = picker("Broker Type", "", "brokerTypeField", [this] {
        openListPicker(
            "Broker Type", kBrokerTypes, [this](const QString &type) { chooseBrokerType(type); });
    });
    m_commissionTypeField = picker("Commission Type", "", "commissionTypeField", [this] {
        openListPicker("Commission Type", kCommissionTypeChoices,
            [this](const QString &choice) { chooseCommissionType(choice); });
    });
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
    // toggled also fires when refreshForm() sets the box from code, so the handler must cope with
    // being called from inside a refresh.
    connect(m_addressSwitch, &QCheckBox::toggled, this, [this](bool on) { setAddressSection(on); });
    // The fields sit in a widget of their own so that the whole section can be hidden in one call
    // while its header and switch stay visible.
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

    QPushButton *save = LedgerMasterParts::saveButton("saveBrokerButton");
    // Hands the button to the base screen, which is not given a click handler here; the submit
    // texts for adding and editing come from the phrases in description().
    useSubmitButton(save);
    column->addWidget(save);
    column->addStretch(1);
    return LedgerMasterParts::scrollPage(content);
}

// The list widget brings its own table and search field, and the base gets access to both through
// the returned page. Edit and delete requests are passed on to this screen with the broker's row.
MasterListFormScreen::ListPage WindowBrokerManagement::buildList()
{
    m_list = new WindowBrokerList;
    connect(m_list, &WindowBrokerList::editRequested, this, &WindowBrokerManagement::editBroker);
    connect(
        m_list, &WindowBrokerList::deleteRequested, this, &WindowBrokerManagement::deleteBroker);
    connect(m_list, &WindowBrokerList::refreshRequested, this, [this] {
        // Registered before load() so that the message belongs to this reload. The count is read
        // when the callback runs, not at the click, and covers all brokers even while a search
        // hides some.
        afterNextLoad([this] {
            MessageComponent::success(this,
                QStringLiteral("Brokers refreshed! Found %1 brokers")
                    .arg(m_list->brokers().size()));
        });
        load();
    });
    return {m_list, [this] { return m_list->table(); }, m_list->searchField()};
}

void WindowBrokerManagement::fillList()
{
    // While a load is running the list keeps its earlier brokers. setBrokers() also clears the
    // selected row, so calling it too early would lose the selection for nothing.
    if (!isLoading())
        m_list->setBrokers(rows());
}

// Copies the members to the widgets, never the other way, so a member must be changed before this
// is called. Text fields such as name and city are not touched by the lines added here.
void WindowBrokerManagement::refreshForm()
{
    MasterListFormScreen::refreshForm();
    // The heading takes the name from the row being edited, so it does not follow what is typed in
    // the name field.
    LedgerMasterParts::showHeading(m_heading, QStringLiteral("Broker"), isEditMode(),
        editedRow() ? RowValues::text(*editedRow(), "name") : QString());
    m_group->setText(m_selectedGroup.value_or(QString()));
    m_type->setText(m_brokerType);
    // The member holds the stored word, and the field shows its label: "Percentage" appears as "%
    // Percentage".
    m_commissionTypeField->setText(commissionTypeLabel(m_commissionType));
    m_applicableOn->setText(m_commissionApplicableOn);
    m_expense->setText(m_defaultExpenseAccount.value_or(QString()));
    // setChecked() emits toggled only when the state changes. If a loaded broker turns m_addressOn
    // to true while the box is off, the handler stores true again and calls refreshForm() once
    // more; in that inner call the box already matches, so the nesting ends.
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
    // The list is empty both before the background load has finished and after it has failed, so
    // the user gets the same warning in either case.
    if (m_expenseAccounts.isEmpty()) {
        MessageComponent::warning(this, QStringLiteral("No expense accounts available"), 4000);
        return;
    }
    AccountPickerOptions options;
    options.accountGroups = m_expenseAccountTypes;
    options.company = organization();
    // Passes on the present choice, which is nullopt after the form was cleared.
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

// The state has no member: its field holds the value and form() reads it from there, so no refresh
// is needed.
void WindowBrokerManagement::chooseState(const QString &state)
{
    m_state->setText(state);
}

void WindowBrokerManagement::chooseCommissionType(const QString &choice)
{
    // Stores the converted word, not the choice text; refreshForm() turns it back into the label.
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
    // The member is set first because refreshForm() writes it back to the switch. In the other
    // order the old value would undo the user's click.
    m_addressOn = on;
    refreshForm();
}

void WindowBrokerManagement::setCommissionSection(bool on)
{
    m_commissionOn = on;
    refreshForm();
}

// Typed texts are trimmed, while picked values are taken from the members as they are. The group
// and expense account stay optional, so an unset one reaches the service as unset and not as an
// empty text.
BrokerMasterService::Form WindowBrokerManagement::form() const
{
    BrokerMasterService::Form form;
    form.name = m_name->text().trimmed();
    form.contact = m_contact->text().trimmed();
    form.email = m_email->text().trimmed();
    form.address = m_address->text().trimmed();
    form.city = m_city->text().trimmed();
    // The district has no field on the form. It is carried over from the edited row, so that an
    // update sends the old value back.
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

// Fills the names and types for the expense account picker without holding up the screen. A
// failure is only printed to the console, and the picker's own warning is what the user sees of
// it.
void WindowBrokerManagement::loadExpenseAccounts()
{
    runAsync(
        this, [] { return AccountExpenseList::load(); },
        [this](const AsyncResult<AccountExpenseList> &result) {
            if (!result.ok())
                Console::print(
                    QStringLiteral("Error loading expense accounts: %1").arg(result.error()));
            // After an error this is an empty list, so both members are emptied. The signal is
            // emitted in that case too, and only after both are set, so a listener learns that the
            // load is over, not that it succeeded.
            const AccountExpenseList list = result.valueOr({});
            m_expenseAccounts = list.names;
            m_expenseAccountTypes = list.types;
            emit expenseAccountsLoaded();
        });
}

// Checks the two picked values that have no field validator, group first, and stops at the first
// one missing so that one message appears at a time. It reads the members, which is why the row
// given to the check is ignored.
MasterRefusal WindowBrokerManagement::refusal()
{
    if (isBlank(m_selectedGroup)) {
        MessageComponent::error(this, QStringLiteral("Please select a Group Account"), 4000);
        // An empty text is not the same as nullopt: it still refuses the save, but carries no
        // words because the message was shown just above. Only nullopt means there is no
        // objection.
        return QString();
    }
    if (isBlank(m_defaultExpenseAccount)) {
        MessageComponent::error(
            this, QStringLiteral("Please select a Default Expense Account"), 4000);
        return QString();
    }
    return std::nullopt;
}

// Takes over the values that have no described field, from the broker being edited or, with no
// broker, for a cleared form. It sets members only; the widgets show them at the next
// refreshForm().
void WindowBrokerManagement::showKept(const std::optional<Row> &broker)
{
    if (!broker) {
        // A cleared form keeps the chosen group, types and sections for the next broker.
        m_district.clear();
        // The account has to be picked again for each new broker, as refusal() does not accept an
        // unset one.
        m_defaultExpenseAccount.reset();
        return;
    }
    m_district = RowValues::text(*broker, "district");
    // The defaults apply only to rows without the key. A row with no "brokerType" opens as
    // "Agent", while one with an empty text keeps it empty.
    m_commissionType = presentText(*broker, "commissionType").value_or("Percentage");
    m_commissionApplicableOn = presentText(*broker, "commissionApplicableOn").value_or("Sales");
    m_brokerType = presentText(*broker, "brokerType").value_or("Agent");
    m_defaultExpenseAccount = presentText(*broker, "defaultExpenseAccount");
    m_selectedGroup = presentText(*broker, "groupAccount");
    // The sections open according to the broker's data: a saved rate of "2%" switches the
    // commission section on, and with it the check that the rate is filled in.
    m_addressOn = !RowValues::text(*broker, "address").isEmpty();
    m_commissionOn = !RowValues::text(*broker, "commissionRate").isEmpty();
}

} // namespace torvane
