/*
 * Builds the contractor entry form as a scrolling column of cards and turns what is entered into
 * rows for its owner. Typed fields and dates keep their value in the field itself, registered by
 * key in m_fields, while the group, product, rate type, reflection and payment terms live in
 * members that refresh() writes back into read-only fields. A choice therefore runs from a bottom
 * sheet to a choose method, then to the member, then to refresh(). Saving, previewing, cancelling
 * and reloading products are left to the owner through signals; validate(), input() and typed()
 * give it the data.
 */
#include "ui/workforce/contractor_form.h"

#include "services/masters/contractor_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"
#include "ui/workforce/contractor_rate_example.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The fields whose text the save stores, in the input map's order.
const QStringList kTextKeys {"name", "company", "category", "email", "phone", "address", "rate",
    "contractStart", "contractEnd", "paymentAmount", "licenseNumber", "agreementType",
    "contractValue", "securityDeposit", "termsConditions", "bankName", "bankAccountNumber",
    "bankIfsc", "bankBranch", "bankAccountHolder", "upiId"};

// An unset choice becomes an invalid QVariant, which a reader of the row can tell apart from an
// empty string.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The caption starts without text; refresh() finds it by its object name and fills it in, so the
// name given here must match the one looked up there.
QLabel *rowCaption(const QString &objectName)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    TextLook::set(label, TypeScale::Size::Small, "muted");
    label->setProperty("textWeight", "500");
    return label;
}

QWidget *captioned(QLabel *caption, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

} // namespace

ContractorForm::ContractorForm(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("contractorForm");
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(20);
    auto *intro = TextLook::label(QStringLiteral("Add New Contractor"), TypeScale::Size::Headline,
        "text", true, QStringLiteral("contractorIntro"));
    column->addWidget(intro);
    column->addWidget(
        new GlyphLabel(QStringLiteral("Add contractor details and manage your vendors")));
    // The braced list is evaluated from left to right, so the cards are built in the order in
    // which they appear.
    for (QWidget *card : {contractorCard(), contactCard(), rateCard(), businessCard(), bankCard(),
             agreementCard(), buttonRow()})
        column->addWidget(card);
    column->addStretch(1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(LedgerMasterParts::scrollPage(content));
    // Has to come after the page is in this widget's layout: refresh() looks up captions and the
    // amount row with findChild(), which sees just descendants of the form, and uses the results
    // without a null check.
    refresh();
}

// Registers the field under its key, which is how refresh(), clear(), typed() and input() reach it
// later. A key listed in kTextKeys needs a field made here, in picker() or directly in m_fields.
CentralizedTextField *ContractorForm::text(const QString &key, const QString &label,
    const QString &hint, int lines, Qt::InputMethodHints hints)
{
    auto *field = new CentralizedTextField({.label = label,
        .hint = hint,
        .inputHints = hints,
        .maxLines = lines,
        .objectName = key + "Field"});
    m_fields.insert(key, field);
    return field;
}

// The field cannot be typed into; a tap runs onTap, and the text is set from code once a choice
// has been made.
CentralizedTextField *ContractorForm::picker(
    const QString &key, const QString &label, const QString &hint, std::function<void()> onTap)
{
    auto *field = new CentralizedTextField({.label = label,
        .hint = hint,
        .readOnly = true,
        .onTap = std::move(onTap),
        .objectName = key + "Field"});
    m_fields.insert(key, field);
    return field;
}

// Unlike the other pickers, a date has no member behind it: the dd/MM/yyyy text in the field is
// the stored value, which is why both contract dates are in kTextKeys. The sheet opens on the
// current date and is given a range from 2000 to 2100.
CentralizedTextField *ContractorForm::dateSelector(
    const QString &key, const QString &label, const QString &hint)
{
    return picker(key, label, hint, [this, key, hint] {
        BottomSheet *sheet = DatePickerBottomSheet::show(
            this, QDateTime::currentDateTime(), hint, {QDate(2000, 1, 1), QDate(2100, 1, 1)});
        connect(sheet, &BottomSheet::finished, this, [this, key](const QVariant &value) {
            // A sheet that finishes without a valid value leaves the earlier date in place.
            if (value.isValid())
                m_fields.value(key)->setText(
                    value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        });
    });
}

// Without a section name the children go straight into the card and nothing is registered. With
// one, they are wrapped in a body widget that the switch can hide as a whole, and both are stored
// under that name for setSection() and sectionShown().
QWidget *ContractorForm::sectionCard(
    const QString &title, const QList<QWidget *> &children, const QString &switchedSection)
{
    if (switchedSection.isEmpty())
        return new SectionBodyContainer(title, {}, children);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : children)
        column->addWidget(child);
    auto *toggle = new QCheckBox;
    toggle->setObjectName(switchedSection + "SectionSwitch");
    // Checked before the signal is connected; otherwise toggled would call setSection() while the
    // switch and body are not yet in their maps, and it would dereference a null pointer.
    toggle->setChecked(true);
    connect(toggle, &QCheckBox::toggled, this,
        [this, switchedSection](bool on) { setSection(switchedSection, on); });
    m_switches.insert(switchedSection, toggle);
    m_sectionBodies.insert(switchedSection, body);
    return new SectionBodyContainer(title, {}, {body}, toggle);
}

QWidget *ContractorForm::contractorCard()
{
    // The voucher number and date are not put in m_fields, so clear(), typed() and input() pass
    // them by.
    auto *voucherNo = new CentralizedTextField(
        {.label = "Voucher No.", .readOnly = true, .objectName = "voucherNoField"});
    voucherNo->setText(kVoucherNo);
    auto *voucherDate = new CentralizedTextField(
        {.label = "Voucher Date", .readOnly = true, .objectName = "voucherDateField"});
    voucherDate->setText(todayText());
    auto *name = new CentralizedTextField({.label = "Contractor Name",
        .hint = "Enter contractor name",
        .validator =
            [](const QString &value) {
                // An empty result means the name is accepted. Trimming first makes a name of
                // spaces count as missing.
                return value.trimmed().isEmpty() ? QStringLiteral("Enter contractor name")
                                                 : QString();
            },
        .objectName = "nameField"});
    m_fields.insert("name", name);
    auto *group = picker("group", "Group", "Select group", [this] {
        GroupPickerOptions options;
        options.organization = m_organization;
        // Read when the field is tapped, so the sheet opens with the group chosen at that moment.
        options.selectedValue = m_group;
        GroupSelectionBottomSheet::show(
            this, [this](const QString &chosen) { chooseGroup(chosen); }, "Select Group", options);
    });
    return sectionCard("Contractor Information",
        {MasterWidgets::sideBySide(voucherNo, voucherDate),
            MasterWidgets::sideBySide(name, text("company", "Company Name", "Enter company name")),
            MasterWidgets::sideBySide(
                text("category", "Category", "e.g., Construction, Maintenance, IT Services"),
                group)},
        "contractor");
}

QWidget *ContractorForm::contactCard()
{
    return sectionCard("Contact Information",
        {MasterWidgets::sideBySide(
             text("email", "Email", "Enter email address", 1, Qt::ImhEmailCharactersOnly),
             text("phone", "Phone", "Enter phone number", 1, Qt::ImhDialableCharactersOnly)),
            text("address", "Address", "Enter address", 2)});
}

// The product row holds both the product picker and the "No products available" line, and
// refresh() shows one or the other. The worked explanation sits outside the switched section, so
// it stays in view when the rate section is switched off.
QWidget *ContractorForm::rateCard()
{
    auto *type = picker("rateType", "Rate Type", {}, [this] {
        openChoice("Rate Type", ContractorRateExample::rateTypes(),
            [this](const QString &chosen) { chooseRateType(chosen); });
    });
    auto *product
        = picker("product", "Choose Product", "Select product", [this] { openProductPicker(); });
    m_noProducts = new QWidget;
    m_noProducts->setObjectName("noProductsRow");
    auto *noProductsRow = new QHBoxLayout(m_noProducts);
    noProductsRow->setContentsMargins(0, 0, 0, 0);
    noProductsRow->addWidget(new GlyphLabel(QStringLiteral("📦 No products available")));
    auto *refreshProducts = new QToolButton;
    refreshProducts->setObjectName("refreshProductsButton");
    refreshProducts->setText(QStringLiteral("⟳"));
    refreshProducts->setToolTip(QStringLiteral("Refresh products"));
    connect(
        refreshProducts, &QToolButton::clicked, this, [this] { emit productsRefreshRequested(); });
    noProductsRow->addWidget(refreshProducts);
    noProductsRow->addStretch(1);
    m_productRow = new QWidget;
    auto *productColumn = new QVBoxLayout(m_productRow);
    productColumn->setContentsMargins(0, 0, 0, 0);
    productColumn->addWidget(product);
    productColumn->addWidget(m_noProducts);
    auto *reflection = picker("reflection", "Reflect On", "Select reflection option", [this] {
        openChoice("Reflect On", ContractorRateExample::reflections(),
            [this](const QString &chosen) { chooseReflection(chosen); });
    });
    // The label and hint are left empty because both follow the chosen rate type, and refresh()
    // supplies them.
    auto *rate = text("rate", {}, {}, 1, Qt::ImhFormattedNumbersOnly);
    // Recomputes both example texts as the rate is typed. refresh() never writes the rate's own
    // text, so this does not loop.
    connect(rate->lineEdit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    QWidget *rates = sectionCard("Rate Configuration",
        {type, m_productRow, reflection, captioned(rowCaption("rateCaption"), rate)}, "rate");

    m_english = new GlyphLabel;
    m_english->setObjectName("englishExample");
    m_hindi = new GlyphLabel;
    m_hindi->setObjectName("hindiExample");
    auto *explanation = new QFrame;
    explanation->setObjectName("rateExplanation");
    explanation->setProperty("look", "tintEntry");
    explanation->setProperty("tint", "brand");
    auto *halves = new QHBoxLayout(explanation);
    for (auto [heading, example] : {std::pair {QStringLiteral("How it works:"), m_english},
             std::pair {QStringLiteral("यह कैसे काम करता है:"), m_hindi}}) {
        example->setWordWrap(true);
        auto *half = new QVBoxLayout;
        auto *title = new GlyphLabel(heading);
        TextLook::set(title, "hub");
        title->setProperty("textWeight", "600");
        half->addWidget(title);
        half->addWidget(example);
        half->addStretch(1);
        halves->addLayout(half, 1);
        // Just the first half is followed by a divider, which places the line between the two
        // languages.
        if (example == m_english) {
            auto *divider = new QFrame;
            divider->setFrameShape(QFrame::VLine);
            halves->addWidget(divider);
        }
    }
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rates);
    column->addWidget(explanation);
    return card;
}

QWidget *ContractorForm::businessCard()
{
    auto *terms = picker("paymentTerms", "Payment Terms", "Select payment terms", [this] {
        openChoice("Payment Terms", kPaymentTerms,
            [this](const QString &chosen) { choosePaymentTerms(chosen); });
    });
    auto *amount = text("paymentAmount", {}, {}, 1, Qt::ImhFormattedNumbersOnly);
    QWidget *amountRow = captioned(rowCaption("paymentAmountCaption"), amount);
    // Naming the whole row lets refresh() hide the caption and the field together until payment
    // terms are chosen.
    amountRow->setObjectName("paymentAmountRow");
    return sectionCard("Duroriro Information",
        {dateSelector("contractStart", "Contract Start Date", "Select start date"),
            dateSelector("contractEnd", "Contract End Date", "Select end date"), terms, amountRow});
}

QWidget *ContractorForm::bankCard()
{
    return sectionCard("Bank Details",
        {MasterWidgets::sideBySide(text("bankName", "Bank Name", "Enter bank name"),
             text("bankAccountNumber", "Account Number", "Enter account number", 1,
                 Qt::ImhDigitsOnly)),
            MasterWidgets::sideBySide(text("bankIfsc", "IFSC Code", "Enter IFSC code"),
                text("bankBranch", "Branch Name", "Enter branch name")),
            MasterWidgets::sideBySide(
                text("bankAccountHolder", "Account Holder", "Enter account holder name"),
                text("upiId", "UPI ID", "Enter UPI ID (name@bank)"))},
        "bank");
}

QWidget *ContractorForm::agreementCard()
{
    return sectionCard("Agreement",
        {MasterWidgets::sideBySide(
             text("agreementType", "Agreement Type", "e.g., Service Agreement, Work Order"),
             text("licenseNumber", "License Number", "Enter license number")),
            MasterWidgets::sideBySide(
                text("contractValue", "Total Contract Value (₹)", "Enter total contract amount", 1,
                    Qt::ImhFormattedNumbersOnly),
                text("securityDeposit", "Security Deposit (₹)", "Enter security deposit amount", 1,
                    Qt::ImhFormattedNumbersOnly)),
            text("termsConditions", "Terms & Conditions", "Enter terms and conditions", 3)});
}

QWidget *ContractorForm::buttonRow()
{
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    auto *preview = new QPushButton(QStringLiteral("Preview Agreement"));
    preview->setObjectName("previewAgreementButton");
    preview->setProperty("look", "hubOutline");
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("cancelButton");
    cancel->setProperty("look", "secondary");
    m_save = LedgerMasterParts::saveButton("saveContractorButton");
    connect(preview, &QPushButton::clicked, this, [this] { emit previewRequested(); });
    connect(cancel, &QPushButton::clicked, this, [this] { emit cancelRequested(); });
    connect(m_save, &QPushButton::clicked, this, [this] { emit saveRequested(); });
    buttons->addWidget(preview, 1);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 2);
    // Gives the save button its resting text, and needs m_save to be set first.
    setSaving(false);
    return row;
}

void ContractorForm::openChoice(
    const QString &label, const QStringList &items, std::function<void(const QString &)> onChosen)
{
    AccountSelectionBottomSheet::show(this, items, std::move(onChosen), label);
}

// The labels are built in the order of m_products, so the position of the chosen label leads back
// to its product. With "Cement (No Category) - bag" and "Sand (Bulk) - ton", choosing the second
// gives index 1 and stores the name "Sand". A repeated label resolves to its first entry.
void ContractorForm::openProductPicker()
{
    QStringList labels;
    for (const Row &product : m_products)
        labels << productLabel(product);
    openChoice("Product", labels, [this, labels](const QString &chosen) {
        const qsizetype index = labels.indexOf(chosen);
        if (index >= 0)
            chooseProduct(m_products.at(index).value("name").toString());
    });
}

// Brings the whole form in line with the members and can be called at any time, since it changes
// no member. Each choose method, setProducts() and clear() end here. Hiding a field does not reset
// its value: a product chosen under "Rate On Product" is still held after another rate type is
// picked.
void ContractorForm::refresh()
{
    const bool onProduct = m_rateType == QLatin1String("Rate On Product");
    field("rateType")->setText(m_rateType);
    field("product")->setText(m_product.value_or(QString()));
    field("product")->setVisible(!m_products.isEmpty());
    m_noProducts->setVisible(m_products.isEmpty());
    m_productRow->setVisible(onProduct);
    field("reflection")->setText(m_reflection);
    // The reflection matters once there is a product to reflect on, so it needs both the product
    // rate type and a chosen product.
    field("reflection")->setVisible(onProduct && m_product);
    findChild<QLabel *>("rateCaption")->setText(m_rateType);
    // The rate type serves as caption and hint: "Rate Per Day" gives the hint "Enter rate per
    // day".
    field("rate")->lineEdit()->setPlaceholderText("Enter " + m_rateType.toLower());
    field("paymentTerms")->setText(m_paymentTerms.value_or(QString()));
    findChild<QWidget *>("paymentAmountRow")->setVisible(m_paymentTerms.has_value());
    // The optional is read only when set. A term reading "Weekly" would give the caption "Payment
    // Amount (Weekly)" and a hint ending in "weekly".
    if (m_paymentTerms) {
        findChild<QLabel *>("paymentAmountCaption")
            ->setText(QStringLiteral("Payment Amount (%1)").arg(*m_paymentTerms));
        field("paymentAmount")
            ->lineEdit()
            ->setPlaceholderText("Enter amount to be paid in " + m_paymentTerms->toLower());
    }
    field("group")->setText(m_group.value_or(QString()));
    m_english->setText(englishExample());
    m_hindi->setText(hindiExample());
}

QString ContractorForm::englishExample() const
{
    return ContractorRateExample::text(ContractorRateExample::Language::English, m_rateType,
        m_product, m_reflection, field("rate")->text());
}

QString ContractorForm::hindiExample() const
{
    return ContractorRateExample::text(ContractorRateExample::Language::Hindi, m_rateType,
        m_product, m_reflection, field("rate")->text());
}

// Returns the text exactly as it stands in the fields, with spaces kept and amounts unparsed. An
// unset product or payment term is an invalid QVariant here, where input() gives an empty string,
// and the group is left out.
Row ContractorForm::typed() const
{
    Row values;
    for (const QString &key : kTextKeys)
        values.insert(key, field(key)->text());
    values.insert("rateType", m_rateType);
    values.insert("product", optionalText(m_product));
    values.insert("reflection", m_reflection);
    values.insert("paymentTerms", optionalText(m_paymentTerms));
    return values;
}

// Builds the row to save from trimmed text. It reads the fields whether or not their section is
// switched on, and it does not validate, so validate() has to be called first.
Row ContractorForm::input() const
{
    Row values;
    for (const QString &key : kTextKeys)
        values.insert(key, field(key)->text().trimmed());
    // Both amounts follow the loop so that the converted values take the place of the trimmed text
    // stored under the same keys.
    values.insert("rate", ContractorService::amountOf(field("rate")->text()));
    values.insert("paymentAmount", ContractorService::amountOf(field("paymentAmount")->text()));
    values.insert("rateType", m_rateType);
    values.insert("product", m_product.value_or(QString()));
    values.insert("reflection", m_reflection);
    // Stored in ISO form, unlike the day-first form shown in the date fields.
    values.insert("contractDate", QDate::currentDate().toString(Qt::ISODate));
    // An unset group stays an invalid QVariant, while an unset product or payment term is saved as
    // an empty string.
    values.insert("group", optionalText(m_group));
    values.insert("paymentTerms", m_paymentTerms.value_or(QString()));
    return values;
}

// The name is the one field checked; a failure also opens the contractor section if it was
// switched off.
bool ContractorForm::validate()
{
    if (field("name")->validate())
        return true;
    // A hidden card would hide the reason the save stopped.
    setSection("contractor", true);
    return false;
}

// Resets the entries but keeps the product list and the section switches as they are. Emptying the
// rate can already trigger refresh() while the old choices are still set, so the call at the end
// is what settles the display.
void ContractorForm::clear()
{
    for (const QString &key : kTextKeys)
        field(key)->setText({});
    m_group.reset();
    m_product.reset();
    m_paymentTerms.reset();
    m_rateType = QStringLiteral("Rate Per Day");
    m_reflection = QStringLiteral("Both");
    refresh();
}

// Affects the save button alone; preview and cancel stay usable during a save.
void ContractorForm::setSaving(bool saving)
{
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Save Contractor"));
}

// Replaces the list and lets refresh() switch between the picker and the "No products available"
// line. A product already chosen is kept, even if the new list lacks it.
void ContractorForm::setProducts(const RowList &products)
{
    m_products = products;
    refresh();
}

// A type outside the known list is ignored and the earlier one stays, so the rate type always has
// a value to build captions and examples from.
void ContractorForm::chooseRateType(const QString &type)
{
    if (ContractorRateExample::rateTypes().contains(type))
        m_rateType = type;
    refresh();
}

// Stores the name as given, without looking it up in m_products.
void ContractorForm::chooseProduct(const QString &name)
{
    m_product = name;
    refresh();
}

void ContractorForm::chooseReflection(const QString &reflection)
{
    if (ContractorRateExample::reflections().contains(reflection))
        m_reflection = reflection;
    refresh();
}

void ContractorForm::choosePaymentTerms(const QString &terms)
{
    m_paymentTerms = terms;
    refresh();
}

void ContractorForm::chooseGroup(const QString &group)
{
    m_group = group;
    refresh();
}

// Called by the owner or by the switch itself. Changing the switch emits toggled, which enters
// this method again with the same value; the second setChecked() changes nothing and emits
// nothing, so it ends there. The name must be one registered by sectionCard(): "contractor",
// "rate" or "bank".
void ContractorForm::setSection(const QString &section, bool on)
{
    m_switches.value(section)->setChecked(on);
    m_sectionBodies.value(section)->setVisible(on);
}

// Reads the switch and not the body's visibility, because isVisible() is also false while the form
// as a whole is not on screen.
bool ContractorForm::sectionShown(const QString &section) const
{
    return m_switches.value(section)->isChecked();
}

QString ContractorForm::productLabel(const Row &product)
{
    const QString category = product.value("category").toString();
    const QString unit = product.value("unit").toString();
    return QStringLiteral("%1 (%2) - %3")
        .arg(product.value("name").toString(), category.isEmpty() ? "No Category" : category,
            unit.isEmpty() ? "No Unit" : unit);
}

// Reduces a product row to the name, category and unit that the picker reads. The name comes from
// "product_name" and falls back to "name" when that is missing or empty.
Row ContractorForm::productEntry(const Row &row)
{
    const QString name = row.value("product_name").toString();
    return Row {{"name", name.isEmpty() ? row.value("name").toString() : name},
        {"category", row.value("category").toString()}, {"unit", row.value("unit").toString()}};
}

} // namespace torvane
