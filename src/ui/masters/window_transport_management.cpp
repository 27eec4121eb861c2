/*
 * Runs the transport master screen: a form that adds or edits a transport, a list of the existing
 * ones, and their deletion. description() hands the base class the fields, values, load and save
 * steps and messages, while buildForm() and buildList() lay out the two tabs. Group, transport
 * type and the bank switch are held in members beside the text fields; form() gathers them all
 * into the record to save, and showKept() sets those members again when a row is opened or the
 * form is emptied. Deletion takes its own path: a confirmation, background work, then a reload and
 * an outcome sheet.
 */
#include "ui/masters/window_transport_management.h"

#include "core/console.h"
#include "core/row_values.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/activity_screens.h"
#include "services/masters/transport_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_tab_pages.h"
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

// Shared by the save and the deletion, so that their activity entries carry the same type.
const QString kActivityType = QStringLiteral("Transport Management");

} // namespace

WindowTransportManagement::WindowTransportManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Connected ahead of open(), so a load reported from within that call is passed on as well.
    connect(
        this, &MasterListFormScreen::loaded, this, &WindowTransportManagement::transportsLoaded);
    open(description());
}

// Builds the whole description in one go, but the lambdas that capture this read the members when
// they are called, not now. They therefore follow the bank switch and the chosen group and type as
// these change.
MasterScreenDescription WindowTransportManagement::description()
{
    using Options = CentralizedTextField::Options;
    // Makes a validator that returns the given message for blank text and an empty string when the
    // text is acceptable. Text of spaces only counts as blank, because it is trimmed first.
    const auto required = [](const QString &message) {
        return [message](
                   const QString &text) { return text.trimmed().isEmpty() ? message : QString(); };
    };
    // Looks at the switch on every call, so the same empty field passes while bank details are off
    // and gives "Required" once they are on.
    const auto bankRequired = [this](const QString &text) {
        return m_bankDetailsEnabled && text.trimmed().isEmpty() ? QStringLiteral("Required")
                                                                : QString();
    };
    // Describes a plain text field without a picker; next is the key of the field that follows it,
    // and stays empty for the last one.
    const auto text = [](const char *key, Options options, const char *next = "") {
        return MasterFormField {key, std::move(options), {}, {}, next};
    };
    // The save works on the form as it stands now; later edits reach neither row.
    const auto save = [](const Row &values, const std::optional<QString> &transportId) {
        // The form travels inside the row as one QVariant, so this step needs no widget and no
        // member of the screen. A missing id means a new transport, a present one an update of
        // that record.
        const auto form = values.value("form").value<TransportMasterService::Form>();
        if (transportId)
            TransportMasterService::updateTransport(*transportId, form);
        else
            TransportMasterService::addTransport(form);
        // Recorded after the service call has returned, so an exception from the add or update
        // leaves no activity entry behind.
        SupabaseRecentActivitiesService::addRecentActivity(kActivityType,
            transportId ? "UPDATE" : "CREATE",
            form.name.isEmpty() ? QStringLiteral("Unknown") : form.name,
            values.value("organizationName").toString(), values.value("ownerName").toString(),
            ActivityScreens::kTransport);
        return MasterSaveAnswer {};
    };
    // For values that are only read when saving: opening a row for editing has nothing to put back
    // for them.
    const auto none = [](const std::optional<Row> &) {};
    return {
        .objectName = "windowTransportManagement",
        .layout = {.headerTitle = "Dud - Transaport Management",
            .shortTitle = "Transport Manager",
            .sidebarOrganizationWhenEmpty = Row {{"organizationName", "Zamko"}, {"dataPath", ""}}},
        .formTab = {"Add New Transport", {}, nullptr, "➕", "addTab"},
        .listTab = {"Existing Transports", {}, nullptr, "🚚", "listTab"},
        .nameKey = "name",
        .fields = {text("name",
                       {.label = "Transport Name *",
                           .hint = "Enter transport name",
                           .validator = required("Enter transport name"),
                           .objectName = "transportNameField"},
                       "ownerName"),
            text("ownerName",
                {.label = "Owner Name", .hint = "Enter owner name", .objectName = "ownerNameField"},
                "contact"),
            text("contact",
                {.label = "Contact Number",
                    .hint = "Enter contact number",
                    .inputHints = Qt::ImhDialableCharactersOnly,
                    .objectName = "contactField"},
                "email"),
            text("email",
                {.label = "Email ID",
                    .hint = "Enter email ID",
                    .inputHints = Qt::ImhEmailCharactersOnly,
                    .objectName = "emailField"},
                "gstNumber"),
            text("gstNumber",
                {.label = "GST Number", .hint = "Enter GST number", .objectName = "gstNumberField"},
                "address"),
            // Enter goes on to the bank fields while they show, else only leaves the address.
            text("address",
                {.label = "Address",
                    .hint = "Enter address",
                    .maxLines = 3,
                    .objectName = "addressField"},
                "accountHolder"),
            {"groupAccount",
                {.label = "Select Group",
                    .hint = "Select transport group",
                    .readOnly = true,
                    .objectName = "groupField"},
                [this](const QString &, std::function<void(const QString &)>) {
                    // The setter offered by the field is ignored. The choice goes through
                    // chooseGroup() instead, which keeps m_selectedGroup and the shown text in
                    // step; form() reads the former.
                    GroupPickerOptions options;
                    options.isTransportFilter = true;
                    options.selectedValue = m_selectedGroup;
                    options.organization = organization();
                    GroupSelectionBottomSheet::show(
                        this, [this](const QString &group) { chooseGroup(group); }, "Group Account",
                        options);
                }},
            {"transportType",
                {.label = "Transport Type",
                    .hint = "Select transport type",
                    .readOnly = true,
                    .objectName = "transportTypeField"},
                [this](const QString &, std::function<void(const QString &)>) {
                    // As with the group, the answer goes through chooseTransportType() rather than
                    // the offered setter, because the saved type comes from m_selectedType and not
                    // from the field's text.
                    WindowTransportTypeSheet::show(
                        this, [this](const QString &type) { chooseTransportType(type); },
                        m_selectedType);
                }},
            text("accountHolder",
                {.label = "Account Holder Name *",
                    .hint = "Enter account holder name",
                    .validator = bankRequired,
                    .objectName = "accountHolderField"},
                "accountNumber"),
            text("accountNumber",
                {.label = "Account Number *",
                    .hint = "Enter account number",
                    .validator = bankRequired,
                    .inputHints = Qt::ImhDigitsOnly,
                    .objectName = "accountNumberField"},
                "ifscCode"),
            text("ifscCode",
                {.label = "IFSC Code *",
                    .hint = "Enter IFSC code",
                    .validator = bankRequired,
                    .objectName = "ifscCodeField"},
                "branchName"),
            text("branchName",
                {.label = "Branch Name *",
                    .hint = "Enter branch name",
                    .validator = bankRequired,
                    .objectName = "branchNameField"},
                "branchAddress"),
            text("branchAddress",
                {.label = "Branch Address (optional)",
                    .hint = "Enter branch address (optional)",
                    .maxLines = 2,
                    .objectName = "branchAddressField"})},
        .values = {{"form", [this] { return QVariant::fromValue(form()); },
                       [this](const std::optional<Row> &transport) { showKept(transport); }},
            // Who made the change, for the recent activity, as it stands when the save starts.
            {"organizationName",
                [] {
                    // With no organization name known, an empty string is recorded rather than the
                    // save being held up.
                    return QVariant(
                        AppState::organization()->organizationName().value_or(QString()));
                },
                none},
            {"ownerName",
                [] { return QVariant(AppState::organization()->ownerName().value_or(QString())); },
                none}},
        .submitObjectName = "saveTransportButton",
        .load = [] { return TransportService::loadTransports(); },
        .tellsAfterReload = true,
        .add = [save](const Row &values) { return save(values, std::nullopt); },
        .update = [save](const Row &transport,
                      const Row &values) { return save(values, RowValues::text(transport, "id")); },
        .remove = {},
        .phrases = {.submit = "Add Transport",
            .submitEditing = "Update Transport",
            .saveFailed =
                [](bool updating, const QString &error) {
                    // The raw error goes to the console as well as into the message. A failed
                    // update with error "timeout" reads "Error updating transport: timeout".
                    Console::print(QStringLiteral("DEBUG: Error occurred: %1").arg(error));
                    return QStringLiteral("Error %1 transport: %2")
                        .arg(updating ? "updating" : "adding", error);
                },
            .saveMessageMs = 4000,
            .loadedForEditing =
                [](const QString &name) {
                    return QStringLiteral("Transport loaded for editing: %1").arg(name);
                }},
    };
}

int WindowTransportManagement::currentTab() const
{
    return tabs()->currentIndex();
}

// Fetches the fields by the keys given in description(), so a key renamed there must be renamed
// here too. The pointers are kept because form(), the choosers and the bank switch work on them
// directly.
QWidget *WindowTransportManagement::buildForm()
{
    m_name = field("name");
    m_owner = field("ownerName");
    m_contact = field("contact");
    m_email = field("email");
    m_gst = field("gstNumber");
    m_address = field("address");
    m_group = field("groupAccount");
    m_type = field("transportType");
    m_holder = field("accountHolder");
    m_accountNumber = field("accountNumber");
    m_ifsc = field("ifscCode");
    m_branch = field("branchName");
    m_branchAddress = field("branchAddress");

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
    // Matches the unchecked switch and its "Disabled" label. A new check box sends no toggled
    // signal by itself, so setBankDetailsEnabled() has not run yet to hide these fields.
    m_bankFields->setVisible(false);
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Bank Details"), {}, {m_bankFields}, m_bankSwitch));

    QPushButton *save = LedgerMasterParts::saveButton("saveTransportButton");
    // Hands the button to the base class, which is why no click handler is connected here.
    useSubmitButton(save);
    column->addWidget(save);
    column->addStretch(1);
    return LedgerMasterParts::scrollPage(content);
}

// Creates the list tab and routes its signals: edit and delete go to this screen's handlers,
// refresh to a reload. The table is returned through a function, the search field directly.
MasterListFormScreen::ListPage WindowTransportManagement::buildList()
{
    m_list = new WindowTransportList;
    connect(m_list, &WindowTransportList::editRequested, this,
        &WindowTransportManagement::editTransport);
    connect(m_list, &WindowTransportList::deleteRequested, this,
        &WindowTransportManagement::deleteTransport);
    connect(m_list, &WindowTransportList::refreshRequested, this, [this] {
        MessageComponent::info(this, QStringLiteral("Refreshing transports..."));
        // Registered before load() is called, so the message is in place however soon that load
        // ends. The number counts the rows that pass the current search: with 40 transports and 3
        // matches it says 3.
        afterNextLoad([this] {
            MessageComponent::success(this,
                QStringLiteral("All transports refreshed! Found %1 transports")
                    .arg(m_list->filteredTransports().size()));
        });
        load();
    });
    return {m_list, [this] { return m_list->table(); }, m_list->searchField()};
}

void WindowTransportManagement::fillList()
{
    // While a load is running the list keeps its present rows. Handing rows over also clears the
    // highlighted row, so this should not happen for rows about to be replaced.
    if (!isLoading())
        m_list->setTransports(rows());
}

void WindowTransportManagement::refreshForm()
{
    MasterListFormScreen::refreshForm();
    // Outside editing there is no row, so the name is empty and the heading is given "Unknown";
    // the same word stands in for an edited transport that has no name.
    const QString name = editedRow() ? RowValues::text(*editedRow(), "name") : QString();
    LedgerMasterParts::showHeading(m_heading, QStringLiteral("Transport"), isEditMode(),
        name.isEmpty() ? QStringLiteral("Unknown") : name);
}

// Sets the remembered choice and the read-only field together. form() saves the remembered one, so
// changing only the field's text would not reach the record.
void WindowTransportManagement::chooseGroup(const QString &group)
{
    m_selectedGroup = group;
    m_group->setText(group);
}

void WindowTransportManagement::chooseTransportType(const QString &type)
{
    // An empty type is kept as no choice at all, so the type sheet opens next time with nothing
    // preselected. form() turns that back into an empty string.
    m_selectedType = type.isEmpty() ? std::nullopt : std::optional<QString>(type);
    m_type->setText(type);
}

// Called both by the switch itself and by showKept(), and brings the flag, switch, label, colour
// state and fields into line whichever side started the change.
void WindowTransportManagement::setBankDetailsEnabled(bool enabled)
{
    m_bankDetailsEnabled = enabled;
    // setChecked() sends toggled, which calls this method again with the same value. That inner
    // call finds the switch already right and goes no deeper; the outer one then repeats the same
    // settings without effect.
    if (m_bankSwitch->isChecked() != enabled)
        m_bankSwitch->setChecked(enabled);
    m_bankSwitch->setText(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    AppStyleSheet::setState(m_bankSwitch, "ink", enabled ? "positive" : "muted");
    // Turning the switch off discards what was typed, so a save with bank details disabled carries
    // empty bank fields. Turning it on again starts from blank ones.
    if (!enabled)
        for (CentralizedTextField *field :
            {m_holder, m_accountNumber, m_ifsc, m_branch, m_branchAddress})
            field->setText({});
    m_bankFields->setVisible(enabled);
}

// Takes a snapshot of the screen for the save. Typed text is trimmed, so " Ravi " is saved as
// "Ravi", while group, type and the bank flag come from the members because their widgets only
// display them.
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

// Restores the state that lives outside the plain text fields. No transport means an empty form:
// bank details off, no group and no type.
void WindowTransportManagement::showKept(const std::optional<Row> &transport)
{
    if (!transport) {
        setBankDetailsEnabled(false);
        m_selectedGroup.reset();
        chooseTransportType({});
        return;
    }
    // A row without this key gives an invalid value, which toBool() reads as false, so the bank
    // section is then emptied and hidden.
    setBankDetailsEnabled(transport->value("bankDetailsEnabled").toBool());
    chooseTransportType(RowValues::text(*transport, "transportType"));
    // A group that is present but empty is still kept as a choice, an empty string, whereas a row
    // lacking the key leaves no group chosen.
    if (transport->contains("groupAccount"))
        chooseGroup(RowValues::text(*transport, "groupAccount"));
    else
        m_selectedGroup.reset();
}

// Only asks for confirmation. The row is copied into the callback, since the caller's reference
// may be gone by the time the user answers.
void WindowTransportManagement::remove(const Row &transport)
{
    LedgerMasterParts::confirmDelete(this, QStringLiteral("Transport"), transport,
        [this, transport] { performDelete(transport); });
}

void WindowTransportManagement::performDelete(const Row &transport)
{
    const QString name = RowValues::text(transport, "name");
    const QString id = RowValues::text(transport, "id");
    // Names are read here, before the work starts, and captured by value. The work then uses only
    // its own strings, and the activity entry names the organization as it was when the deletion
    // was confirmed.
    const OrganizationState *state = AppState::organization();
    const QString organizationName = state->organizationName().value_or(QString());
    const QString ownerName = state->ownerName().value_or(QString());
    runAsync(
        this,
        [id, name, organizationName, ownerName] {
            // The deletion comes first, so if it throws, no "DELETE" entry is written and the
            // error reaches the result handler below.
            const auto outcome = TransportMasterService::deleteTransport(id);
            SupabaseRecentActivitiesService::addRecentActivity(kActivityType, "DELETE", name,
                organizationName, ownerName, ActivityScreens::kTransport);
            return outcome;
        },
        [this, name](const AsyncResult<TransportMasterService::DeleteOutcome> &result) {
            // On failure the list is left as it is, without a reload; the sheet shows the error
            // and deleteFinished(false) tells listeners that the attempt is over.
            if (!result.ok()) {
                showOutcome(false,
                    QStringLiteral("Error deleting transport and account: %1").arg(result.error()));
                emit deleteFinished(false);
                return;
            }
            // The reload is asked for before the sheet opens, so the list does not wait for the
            // user to press OK.
            load();
            // Both values go into a single arg() call, which fills the places in one pass, so a
            // transport name that itself contains "%2" is left intact. The second place stays
            // empty unless the account was deleted too.
            showOutcome(true,
                QStringLiteral("Transport \"%1\" deleted successfully%2")
                    .arg(name,
                        result.value().accountDeleted ? QStringLiteral(" (account auto-deleted)")
                                                      : QString()));
            emit deleteFinished(true);
        });
}

// Builds a small centred sheet with an icon, title, message and OK button. Success and failure
// share the layout and differ in glyph, colour and title; the message wraps, so long error texts
// stay readable.
void WindowTransportManagement::showOutcome(bool success, const QString &text)
{
    auto *content = new QWidget;
    content->setObjectName("outcomeSheet");
    auto *column = new QVBoxLayout(content);
    auto *icon = new GlyphLabel(success ? QStringLiteral("✔") : QStringLiteral("✖"), content);
    icon->setAlignment(Qt::AlignCenter);
    TextLook::set(icon, TypeScale::Size::Glyph, success ? "positive" : "negative");
    auto *title
        = new GlyphLabel(success ? QStringLiteral("Success!") : QStringLiteral("Error!"), content);
    title->setObjectName("outcomeTitle");
    title->setAlignment(Qt::AlignCenter);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    auto *message = new GlyphLabel(text, content);
    message->setObjectName("outcomeText");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    auto *ok = new QPushButton(QStringLiteral("OK"), content);
    ok->setObjectName("outcomeOkButton");
    // The sheet is looked up at the click because the content is not inside one until open() runs
    // below. With content as the connection's context, the handler goes away together with it.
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
