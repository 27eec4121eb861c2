/*
 * Builds the tax account master as data for the shared list-and-form screen. description() gathers
 * the texts, columns, fields and service calls, and the constructor hands them to open() of the
 * base class. Saves and deletes go through the lambdas of that description to TaxAccountService,
 * so this class touches no storage itself. The row keys, such as "account_name", tie columns,
 * search, form fields and the field accessors of the class together and must agree everywhere.
 */
#include "ui/gst/tax_management.h"

#include "services/gst/tax_account_service.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// An empty or null value shows as `absent`. The formatter copies that text, since it is called
// after this function has returned.
TableColumnConfig taxColumn(const char *label, const char *key, int flex, const QString &absent)
{
    TableColumnConfig c = MasterWidgets::column(label, key, flex);
    c.formatter
        = [absent](const QVariant &v) { return v.toString().isEmpty() ? absent : v.toString(); };
    return c;
}

QList<TableColumnConfig> taxColumns()
{
    TableColumnConfig rate = MasterWidgets::column("Tax Rate", "tax_rate", 2, true);
    rate.fontWeight = QFont::DemiBold;
    // The rate is text already in percent, so "18" shows as "18%" and an empty one as "0.0%";
    // nothing is scaled or rounded.
    rate.formatter = [](const QVariant &v) {
        return (v.toString().isEmpty() ? QStringLiteral("0.0") : v.toString()) + u'%';
    };
    return {taxColumn("Account Name", "account_name", 3, "Unknown"),
        taxColumn("Account Type", "account_type", 2, "N/A"),
        taxColumn("Group", "group_account", 2, "N/A"), rate,
        taxColumn("GST Nature", "gst_nature", 2, "N/A"),
        taxColumn("GST Type", "gst_type", 2, "N/A")};
}

// `key` names the value in the row handed to add and update, and is also what nameField(),
// rateField() and descriptionField() look up.
MasterFormField taxField(
    const QString &key, const QString &label, const QString &hint, const QString &name)
{
    CentralizedTextField::Options o;
    o.label = label;
    o.hint = hint;
    o.objectName = name;
    return {key, o};
}

MasterScreenDescription description()
{
    MasterScreenPhrases say;
    say.submit = QStringLiteral("Save Tax");
    say.saved = [](const std::optional<Row> &edited, const QString &) {
        return edited ? QStringLiteral("Tax updated successfully")
                      : QStringLiteral("Tax added successfully");
    };
    // Fills both places in one arg() call, so a "%1" inside the error text is not replaced in its
    // turn.
    say.saveFailed = [](bool updating, const QString &error) {
        return QStringLiteral("Error %1 tax: %2").arg(updating ? "updating" : "adding", error);
    };
    say.loadedForEditing
        = [](const QString &name) { return QStringLiteral("Tax loaded for editing: ") + name; };
    say.deleteTitle = QStringLiteral("Delete Tax");
    say.deleteQuestion = QStringLiteral(
        "Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.");
    say.deleted = QStringLiteral("Tax \"%1\" deleted successfully");
    say.deleteFailed = QStringLiteral("Error deleting tax: ");
    // Reads a form value as text, and gives an empty string for a key the row lacks. The add and
    // update lambdas hold their own copy, as they outlive this function.
    const auto text
        = [](const Row &values, const char *key) { return values.value(key).toString(); };
    // Designated initialisers must follow the order in which the members are declared, so a new
    // entry goes in at its declared place.
    return {.objectName = QStringLiteral("taxManagement"),
        .layout
        = {.headerTitle = TaxManagement::kTitle, .shortTitle = QStringLiteral("Tax Management")},
        .formTab = {QStringLiteral("Add Tax"), {}, nullptr, QStringLiteral("➕"),
            QStringLiteral("taxTabAdd")},
        .listTab = {QStringLiteral("Tax Accounts"), {}, nullptr, QStringLiteral("📋"),
            QStringLiteral("taxTabList")},
        .listObjectName = QStringLiteral("taxListTab"),
        .listTitle = QStringLiteral("Tax Management"),
        .listSubtitle = QStringLiteral("Manage and track all your tax accounts"),
        .searchHint = QStringLiteral("Search by account name, group, or GST details..."),
        .columns = taxColumns(),
        .searchKeys = {"account_name", "group_account", "gst_nature", "gst_type"},
        .nameKey = QStringLiteral("account_name"),
        .fields = {taxField("account_name", "Tax Name", "Tax Name", "taxNameField"),
            taxField("tax_rate", "Tax Rate", "Add Tax Rate", "taxRateField"),
            taxField("description", "Description", "Description", "taxDescriptionField")},
        .submitObjectName = QStringLiteral("taxSaveButton"),
        .load = [] { return TaxAccountService::load(); },
        .add = [text](const Row &v) -> MasterSaveAnswer {
            TaxAccountService::add(
                text(v, "account_name"), text(v, "tax_rate"), text(v, "description"));
            return {};
        },
        .update = [text](const Row &editing, const Row &v) -> MasterSaveAnswer {
            TaxAccountService::update(
                editing, text(v, "account_name"), text(v, "tax_rate"), text(v, "description"));
            return {};
        },
        .remove = [](const Row &row) -> MasterRefusal {
            TaxAccountService::remove(row.value("account_name").toString());
            return {};
        },
        .phrases = say,
        .claimsKeys = false};
}

} // namespace

TaxManagement::TaxManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Connected before open(), so a load reported while the screen is still opening is passed on
    // too. Calling open() in this constructor also lets virtual calls reach arrangeForm() below,
    // which they could not from the base constructor.
    connect(this, &MasterListFormScreen::loaded, this, &TaxManagement::taxAccountsLoaded);
    open(description());
}

void TaxManagement::registerDestination()
{
    DestinationRegistry::registerDestination("TaxManagement",
        [](const DestinationArgs &args) { return new TaxManagement(args.organization); });
}

// Needs the three fields to exist already, and places the submit button it is given rather than
// making one.
void TaxManagement::arrangeForm(QVBoxLayout *column, QPushButton *submit)
{
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    for (CentralizedTextField *f : {nameField(), rateField(), descriptionField()})
        row->addWidget(f, 1);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Invoice Details"), {}, {fields}));

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("taxCancelButton");
    connect(cancel, &QPushButton::clicked, this, [this] { clearEditMode(); });
    // Stretches of 1 and 2 give Cancel a third of the width and the submit button two thirds.
    buttons->addWidget(cancel, 1);
    buttons->addWidget(submit, 2);
    column->addLayout(buttons);
}

} // namespace torvane
