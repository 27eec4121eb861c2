/*
 * Sets up a master screen for GST rates by filling in a description that the base class
 * MasterListFormScreen works from. The constructor hands description() to open(); the description
 * names the columns, the form fields, the wording and the callbacks that load and store rates. A
 * saved form arrives as a Row keyed by name, rate and gst_type, and rateRecord() turns it into the
 * service's own keys before CentralizedGSTService gets it. arrangeForm() then places the fields
 * that rateFields() declared, looking them up by the same keys.
 */
#include "ui/gst/window_gst_account_management.h"

#include "services/gst/centralized_gst_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QVBoxLayout>

namespace torvane {

namespace {

// A null value converts to an empty string and so takes the fallback, while a stored number 0
// converts to "0" and is shown as it is.
QString orText(const QVariant &value, const QString &fallback)
{
    const QString text = value.toString();
    return text.isEmpty() ? fallback : text;
}

QList<TableColumnConfig> rateColumns()
{
    TableColumnConfig name = MasterWidgets::column("Account Name", "name", 3);
    name.formatter = [](const QVariant &v) { return orText(v, "Unknown"); };
    TableColumnConfig rate = MasterWidgets::column("GST Rate", "rate", 2, true);
    rate.fontWeight = QFont::DemiBold;
    // The percent sign is added after the fallback, so 18 reads "18%" and a row without a rate
    // reads "0%".
    rate.formatter = [](const QVariant &v) { return orText(v, "0") + u'%'; };
    TableColumnConfig type = MasterWidgets::column("GST Type", "gst_type", 2);
    type.formatter = [](const QVariant &v) { return orText(v, "—"); };
    TableColumnConfig account = MasterWidgets::column("Account Type", "account_type", 2);
    account.formatter = [](const QVariant &v) { return orText(v, "User"); };
    return {name, rate, type, account};
}

// The keys are shared with rateRecord(), arrangeForm() and setGstType(), so renaming one means
// changing it there too. The GST type must stay last, because description() attaches its picker to
// the last entry.
QList<MasterFormField> rateFields()
{
    CentralizedTextField::Options name;
    name.label = QStringLiteral("Account Name *");
    name.hint = QStringLiteral("Enter account name");
    name.objectName = QStringLiteral("gstNameField");
    name.validator = [](const QString &text) {
        // An empty string means the text is accepted. A name of spaces alone is refused, in line
        // with the trimming in rateRecord().
        return text.trimmed().isEmpty() ? QStringLiteral("Enter account name") : QString();
    };
    CentralizedTextField::Options rate;
    rate.label = QStringLiteral("GST Rate");
    rate.hint = QStringLiteral("Enter GST rate");
    rate.objectName = QStringLiteral("gstRateField");
    rate.inputHints = Qt::ImhFormattedNumbersOnly;
    rate.validator = [](const QString &text) {
        return CentralizedGSTService::rateError(text).value_or(QString());
    };
    CentralizedTextField::Options type;
    type.label = QStringLiteral("GST Type");
    type.hint = QStringLiteral("Select GST type");
    // Nothing can be typed here, so the text comes from the picker or from setGstType().
    type.readOnly = true;
    type.objectName = QStringLiteral("gstTypeField");
    type.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    return {{"name", name}, {"rate", rate}, {"gst_type", type}};
}

// The stored rate a saved form makes.
Row rateRecord(const Row &values)
{
    return {{"rate_name", values.value("name").toString().trimmed()},
        {"rate_percentage", values.value("rate").toString().trimmed().toDouble()},
        {"is_default", 0}, {"account_type", "User"},
        {"gst_type", values.value("gst_type").toString()}};
}

} // namespace

WindowGstAccountManagement::WindowGstAccountManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Connected before open(), so a loaded signal raised while the screen opens is passed on as
    // well.
    connect(this, &MasterListFormScreen::loaded, this, &WindowGstAccountManagement::ratesLoaded);
    // By now the base part is complete and virtual calls reach this class's arrangeForm(); from
    // within the base constructor they would not.
    open(description());
}

MasterScreenDescription WindowGstAccountManagement::description()
{
    MasterScreenPhrases say;
    say.submit = QStringLiteral("Save Tax");
    say.saved = [](const std::optional<Row> &edited, const QString &) {
        return edited ? QStringLiteral("GST Account updated successfully")
                      : QStringLiteral("GST Account added successfully");
    };
    say.saveFailed = [](bool updating, const QString &error) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the error text is
        // left alone.
        return QStringLiteral("Error %1 GST account: %2")
            .arg(updating ? "updating" : "adding", error);
    };
    say.saveMessageMs = 4000;
    say.loadedForEditing = [](const QString &name) {
        return QStringLiteral("GST Account loaded for editing: ") + name;
    };
    say.deleteTitle = QStringLiteral("Delete GST Account");
    say.deleteQuestion = QStringLiteral(
        "Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.");
    say.deleted = QStringLiteral("GST Account \"%1\" deleted successfully");
    say.deleteFailed = QStringLiteral("Error deleting GST account: ");
    // A local copy, because the picker needs this and rateFields() is a free function without it.
    QList<MasterFormField> fields = rateFields();
    fields.last().picker = [this](const QString &current, auto pick) {
        QVariantList items;
        for (const QString &t : kGstTypes)
            items.append(t);
        // An empty field is passed as no selection at all, whereas "IGST" is passed on as the
        // current choice.
        GenericSelectionBottomSheet::show(
            this, [](const QVariant &v) { return v.toString(); },
            [](const QVariant &) { return QString(); }, items,
            [pick](const QVariant &v) { pick(v.toString()); },
            current.isEmpty() ? std::nullopt : std::optional<QVariant>(current),
            QStringLiteral("GST Type"));
    };
    // Designated initializers must keep the order in which the struct declares its members; moving
    // an entry stops the code from compiling.
    return {.objectName = QStringLiteral("windowGstAccountManagement"),
        .layout = {.headerTitle = kTitle, .shortTitle = QStringLiteral("GST Management")},
        .formTab = {QStringLiteral("Add GST"), {}, nullptr, QStringLiteral("➕"),
            QStringLiteral("gstTabAdd")},
        .listTab = {QStringLiteral("GST List"), {}, nullptr, QStringLiteral("📋"),
            QStringLiteral("gstTabList")},
        .listObjectName = QStringLiteral("gstRateListTab"),
        .listTitle = QStringLiteral("GST Account Management"),
        .listSubtitle = QStringLiteral("Manage and track all your GST accounts"),
        .searchHint = QStringLiteral("Search by account name, rate, or GST type..."),
        .columns = rateColumns(),
        .searchKeys = {"name", "rate", "gst_type"},
        .nameKey = QStringLiteral("name"),
        .fields = fields,
        .submitObjectName = QStringLiteral("gstSaveButton"),
        .load = [] { return CentralizedGSTService::getGstRates(); },
        .add = [](const Row &v) -> MasterSaveAnswer {
            CentralizedGSTService::addGstRate(rateRecord(v));
            return {};
        },
        .update = [](const Row &editing, const Row &v) -> MasterSaveAnswer {
            // The id comes from the row under edit, since the form has no id field.
            CentralizedGSTService::updateGstRate(editing.value("id"), rateRecord(v));
            return {};
        },
        .remove = [](const Row &row) -> MasterRefusal {
            CentralizedGSTService::deleteGstRate(row.value("id"));
            return {};
        },
        .phrases = say,
        .claimsKeys = false};
}

void WindowGstAccountManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        "WindowGstAccountManagement", [](const DestinationArgs &args) {
            // Created without a parent, so ownership passes to whoever calls the factory.
            return new WindowGstAccountManagement(args.organization);
        });
}

// No value clears the field.
void WindowGstAccountManagement::setGstType(const std::optional<QString> &type)
{
    field("gst_type")->setText(type.value_or(QString()));
}

void WindowGstAccountManagement::arrangeForm(QVBoxLayout *column, QPushButton *submit)
{
    // The submit button belongs to the base class and is only placed here, beside the GST type.
    column->addWidget(new SectionBodyContainer(QStringLiteral("GST Details"), {},
        {MasterWidgets::sideBySide(nameField(), rateField()),
            MasterWidgets::sideBySide(field("gst_type"), submit)}));
}

} // namespace torvane
