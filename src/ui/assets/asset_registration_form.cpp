/*
 * Builds the entry form for registering or editing an asset and gathers what was entered into an
 * AssetForm. Choices and dates are kept in members, while free text stays in the input fields.
 * refresh() carries the members over to the combos, date fields and notes and shows the inputs
 * that suit them, and form() reads both halves back. Code that changes one of those members
 * therefore has to end in refresh(). Once their values are in place, the constructor, fill() and
 * clear() each store form() in m_saved, the state that later entries are compared with.
 */
#include "ui/assets/asset_registration_form.h"

#include "core/date_format.h"
#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/unsaved_work_guard.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

using Options = CentralizedTextField::Options;

// Shown as the combo's single, disabled entry while the supplier list is empty; it is never stored
// as a supplier.
const QString kNoSuppliers
    = QStringLiteral("No supplier accounts found - Please add accounts first");

// An empty result means the text passes; otherwise the result is the message for the user.
QString required(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("This field is required") : QString();
}

// The widget given as next takes the focus on Enter, so it must exist before this call; null ends
// the chain. Without mustFill the validator is an empty std::function, so the field has no check.
// The field is returned without a parent, and the card that places it has to take it over.
CentralizedTextField *field(const QString &label, const QString &name, QWidget *next = nullptr,
    bool mustFill = false, int lines = 1)
{
    return new CentralizedTextField(Options {.label = label,
        .validator = mustFill ? std::function<QString(const QString &)>(required)
                              : std::function<QString(const QString &)>(),
        .nextFocus = next,
        .maxLines = lines,
        .objectName = name});
}

// The input hint suits on-screen keyboards and does not by itself reject other characters. With
// mustFill the validator tests only for emptiness, and form() passes the text on as typed, so
// reading it as a number is left to whoever receives the AssetForm.
CentralizedTextField *numberField(
    const QString &label, const QString &name, QWidget *next = nullptr, bool mustFill = false)
{
    return new CentralizedTextField(Options {.label = label,
        .validator = mustFill ? std::function<QString(const QString &)>(required)
                              : std::function<QString(const QString &)>(),
        .nextFocus = next,
        .inputHints = Qt::ImhFormattedNumbersOnly,
        .objectName = name});
}

QLabel *note(const QString &text, const QString &name = {})
{
    auto *label = new GlyphLabel(text);
    // Without wrapping, a long sentence would force the whole card wider.
    label->setWordWrap(true);
    label->setProperty("look", "mutedItalic");
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QWidget *labelled(const QString &caption, QWidget *input)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new GlyphLabel(caption);
    TextLook::set(label, TypeScale::Size::Small);
    label->setProperty("textWeight", "500");
    column->addWidget(label);
    column->addWidget(input);
    return box;
}

// QComboBox emits activated only when the user picks an entry, so the setCurrentIndex() calls in
// refresh() leave the focus where it is. The lambda holds next as a bare pointer, which therefore
// has to live as long as the combo.
void focusOnChoice(QComboBox *combo, QWidget *next)
{
    QObject::connect(combo, &QComboBox::activated, combo, [next] {
        if (next)
            next->setFocus(Qt::TabFocusReason);
    });
}

// A type other than the three tested gets the full-ownership sentence, which is how "Complete
// Purchase" is covered.
QString valuationNote(const QString &type)
{
    if (type == QLatin1String("Loan"))
        return QStringLiteral("Loan-financed - Asset purchased using loan/financing arrangements");
    if (type == QLatin1String("Rent"))
        return QStringLiteral("Rental asset - Asset rented for temporary use, not owned");
    if (type == QLatin1String("Lease"))
        return QStringLiteral(
            "Lease agreement - Asset leased for long-term use with option to buy");
    return QStringLiteral("Full ownership - Asset purchased completely with cash/credit payment");
}

// Falls back to the SLM sentence for a method that is neither WDV nor UNITS. This is display text
// only; nothing is calculated from it.
QString formulaOf(const QString &method)
{
    if (method == QLatin1String("WDV"))
        return QStringLiteral(
            "WDV Formula: Previous Year's Value × Depreciation Rate = Annual Depreciation");
    if (method == QLatin1String("UNITS"))
        return QStringLiteral("UNITS Formula: (Purchase Value - Salvage Value) ÷ Total Units × "
                              "Units Used = Depreciation");
    return QStringLiteral(
        "SLM Formula: (Purchase Value - Salvage Value) ÷ Useful Life = Annual Depreciation");
}

} // namespace

// The order matters: the combo is filled from this list, and a picked index is looked up in the
// same list to get the name back.
const QStringList &AssetRegistrationForm::categories()
{
    static const QStringList list {QStringLiteral("Building"), QStringLiteral("Plant & Machinery"),
        QStringLiteral("Furniture & Fixture"), QStringLiteral("Office Equipment"),
        QStringLiteral("Computers"), QStringLiteral("Vehicles"), QStringLiteral("Land")};
    return list;
}

const QStringList &AssetRegistrationForm::methods()
{
    static const QStringList list {
        QStringLiteral("SLM"), QStringLiteral("WDV"), QStringLiteral("UNITS")};
    return list;
}

// Runs in stages whose order matters: the inputs are made and chained, the cards are built around
// them, then the starting values are set. The builders also create m_valuation, m_group, the date
// fields, the financing boxes and the notes, all of which refresh() or the closing lines use, so
// no value may be set on those before their card exists.
AssetRegistrationForm::AssetRegistrationForm(QWidget *parent)
    : QWidget(parent)
    , m_purchaseDate(QDateTime::currentDateTime())
{
    setObjectName("assetRegistrationForm");
    // Made last to first, so each field can hand Enter on to the next one.
    m_description = field("Description", "descriptionField", nullptr, false, 3);
    m_materialCenter
        = field("Material Center", "materialCenterField", m_description->editor(), true);
    m_location = field("Location", "locationField", m_materialCenter->editor(), true);
    m_salvage = numberField("Salvage Value (₹)", "salvageValueField", m_location->editor());
    // Both this field and m_life lead on to the salvage value, because refresh() never shows the
    // two together: UNITS goes from total units to units per year to salvage, the other methods
    // from life to salvage.
    m_unitsPerYear
        = numberField("Expected Units Per Year", "unitsPerYearField", m_salvage->editor(), true);
    m_totalUnits
        = numberField("Total Expected Units", "totalUnitsField", m_unitsPerYear->editor(), true);
    m_life = numberField("Useful Life (Years)", "usefulLifeField", m_salvage->editor(), true);
    m_rate = numberField("Depreciation Rate (%)", "depreciationRateField", m_life->editor(), true);
    m_methodChoice = AssetTabParts::choice(methods(), m_method, "depreciationMethodChoice");
    focusOnChoice(m_methodChoice, m_rate->editor());
    m_warranty = field("Warranty Period", "warrantyField", m_methodChoice);
    m_serial = field("Serial Number", "serialNumberField", m_warranty->editor());
    m_invoiceNumber = field("Invoice Number", "invoiceNumberField", m_serial->editor());
    m_purchaseValue
        = numberField("Purchase Value (₹)", "purchaseValueField", m_invoiceNumber->editor(), true);
    m_supplierChoice = AssetTabParts::choice({}, {}, "supplierChoice", QStringLiteral("Supplier"));
    focusOnChoice(m_supplierChoice, m_purchaseValue->editor());
    m_subCategory = field("Sub Category", "subCategoryField", m_supplierChoice);
    m_categoryChoice
        = AssetTabParts::choice(categories(), {}, "categoryChoice", QStringLiteral("Category"));
    focusOnChoice(m_categoryChoice, m_subCategory->editor());
    m_name = field("Asset Name", "assetNameField", m_categoryChoice, true);
    m_code = field("Asset Code", "assetCodeField", m_name->editor(), true);

    // The method goes through chooseMethod() because it decides which inputs are on show. Category
    // and supplier change nothing else in the form, so their handlers only store the pick, which
    // the combo already displays.
    connect(m_methodChoice, &QComboBox::activated, this,
        [this](int index) { chooseMethod(methods().value(index)); });
    connect(m_categoryChoice, &QComboBox::activated, this,
        [this](int index) { m_category = categories().value(index); });
    // value() returns an empty string for an index outside the list, so no index can store the "No
    // supplier accounts" entry as a name.
    connect(m_supplierChoice, &QComboBox::activated, this,
        [this](int index) { m_supplier = m_suppliers.value(index); });

    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    auto *title = new GlyphLabel(QStringLiteral("Asset Registration"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    column->addWidget(title);
    column->addWidget(buildTypeCard());
    column->addWidget(buildBasicCard());
    column->addWidget(buildInvoiceCard());
    column->addWidget(buildDepreciationCard());
    column->addWidget(buildLocationCard());
    m_save = MasterWidgets::submitButton("registerAssetButton");
    auto *clearButton = new QPushButton(QStringLiteral("Clear Form"));
    clearButton->setObjectName("clearAssetFormButton");
    clearButton->setMinimumHeight(48);
    connect(m_save, &QPushButton::clicked, this, &AssetRegistrationForm::saveRequested);
    connect(clearButton, &QPushButton::clicked, this, &AssetRegistrationForm::clear);
    column->addWidget(MasterWidgets::sideBySide(m_save, clearButton));
    column->addStretch(1);
    // m_group comes from buildBasicCard() and m_save was made just above, so this text and the
    // button caption can only be set now. The empty supplier list puts the notice in the combo
    // until real names arrive.
    m_group->setText(QStringLiteral("Fixed Assets"));
    setSupplierNames({});
    setEditing(false);
    refresh();
    // Taken after all defaults are set, so an untouched form equals m_saved and does not count as
    // unsaved work.
    m_saved = form();
    new UnsavedWorkGuard(this, [this] { return holdsUnsavedWork(); });
}

QWidget *AssetRegistrationForm::buildTypeCard()
{
    m_valuation = AssetTabParts::choice(
        AssetService::valuationTypes(), m_valuationType, "valuationTypeChoice");
    connect(m_valuation, &QComboBox::activated, this,
        [this](int index) { chooseValuationType(AssetService::valuationTypes().value(index)); });
    m_valuationNote = note({}, "valuationNote");
    return new SectionBodyContainer(QStringLiteral("Asset Acquisition Type"),
        masterGlyphIcon(QStringLiteral("👛"), AssetTabParts::purple()),
        {labelled(QStringLiteral("Valuation Type"), m_valuation), m_valuationNote});
}

QWidget *AssetRegistrationForm::buildBasicCard()
{
    auto *generate = new QPushButton(QStringLiteral("Generate"));
    generate->setObjectName("generateAssetCodeButton");
    connect(generate, &QPushButton::clicked, this, &AssetRegistrationForm::generateCode);
    auto *codeRow = new QWidget;
    auto *codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->addWidget(m_code, 1);
    codeLayout->addWidget(generate, 0, Qt::AlignBottom);
    // The user cannot type here: the text comes from the constructor, clear() or fill(). The
    // required check can thus fail only when a stored asset brings an empty group account.
    m_group = new CentralizedTextField(Options {.label = "Group Account",
        .readOnly = true,
        .validator = required,
        .objectName = "groupAccountField"});
    return new SectionBodyContainer(QStringLiteral("Basic Information"), QIcon(),
        {codeRow, m_name,
            MasterWidgets::sideBySide(
                labelled(QStringLiteral("Category"), m_categoryChoice), m_subCategory),
            m_group, note(QStringLiteral("Fixed Assets - Default accounting group for all assets")),
            m_description});
}

QWidget *AssetRegistrationForm::buildInvoiceCard()
{
    // Both date fields are read-only displays. A tap opens the picker, the picked day goes into
    // the member, and refresh() writes the text, so the member stays the one source of the date.
    m_purchaseDateField = new CentralizedTextField(Options {.label = "Purchase Date",
        .prefixIcon = masterGlyphIcon(QStringLiteral("📅"), AssetTabParts::purple()),
        .readOnly = true,
        .onTap = [this] { pickDate(false); },
        .objectName = "purchaseDateField"});
    m_invoiceDateField = new CentralizedTextField(Options {.label = "Invoice Date",
        .prefixIcon = masterGlyphIcon(QStringLiteral("📅"), AssetTabParts::purple()),
        .readOnly = true,
        .onTap = [this] { pickDate(true); },
        .objectName = "invoiceDateField"});
    auto *refreshSuppliers = new QPushButton(QStringLiteral("⟳"));
    refreshSuppliers->setObjectName("refreshSuppliersButton");
    refreshSuppliers->setToolTip(QStringLiteral("Refresh Suppliers"));
    connect(refreshSuppliers, &QPushButton::clicked, this,
        &AssetRegistrationForm::refreshSuppliersRequested);
    auto *supplierRow = new QWidget;
    auto *supplierLayout = new QHBoxLayout(supplierRow);
    supplierLayout->setContentsMargins(0, 0, 0, 0);
    supplierLayout->addWidget(labelled(QStringLiteral("Supplier"), m_supplierChoice), 1);
    supplierLayout->addWidget(refreshSuppliers, 0, Qt::AlignBottom);
    return new SectionBodyContainer(QStringLiteral("Invoice Details"), QIcon(),
        {MasterWidgets::sideBySide(m_purchaseDateField, m_purchaseValue),
            MasterWidgets::sideBySide(supplierRow, m_invoiceNumber),
            MasterWidgets::sideBySide(m_invoiceDateField, m_serial), m_warranty,
            buildFinancingBox()});
}

QWidget *AssetRegistrationForm::buildFinancingBox()
{
    // What the financing is on paper; the form shows it while typing and stores none of it.
    const auto box
        = [this](const QString &name, const QString &heading, const QStringList &labels) {
              auto *frame = new QWidget;
              frame->setObjectName(name);
              frame->setAttribute(Qt::WA_StyledBackground);
              frame->setProperty("look", "assetPanel");
              auto *column = new QVBoxLayout(frame);
              auto *title = new GlyphLabel(heading);
              TextLook::set(title, "hub", true);
              column->addWidget(title);
              QWidget *row = nullptr;
              // Inputs go two to a row: an even index waits in row until the odd one after it
              // completes the pair. With the three lease labels, 0 and 1 share a row and 2 is
              // still waiting when the loop ends, so the lines below give it a row of its own.
              for (int i = 0; i < labels.size(); ++i) {
                  // The object name is the box name plus the position, for example
                  // "loanDetailsBox0" to "loanDetailsBox3".
                  auto *input = numberField(labels[i], name + QString::number(i));
                  // Collected so that clear() can empty these inputs. They are in neither texts()
                  // nor form(), so validate() skips them and typing in them does not count as
                  // unsaved work.
                  m_financing.append(input);
                  if (i % 2 == 1) {
                      column->addWidget(MasterWidgets::sideBySide(row, input));
                      row = nullptr;
                  } else {
                      row = input;
                  }
              }
              if (row)
                  column->addWidget(MasterWidgets::sideBySide(row));
              return frame;
          };
    m_loanBox = box(QStringLiteral("loanDetailsBox"), QStringLiteral("Loan Details"),
        {"Interest Rate (%)", "Loan Term (Years)", "Monthly EMI (₹)", "Down Payment (₹)"});
    m_rentBox = box(QStringLiteral("rentalDetailsBox"), QStringLiteral("Rental Details"),
        {"Monthly Rent (₹)", "Security Deposit (₹)"});
    m_leaseBox = box(QStringLiteral("leaseDetailsBox"), QStringLiteral("Lease Details"),
        {"Lease Term (Years)", "Monthly Lease (₹)", "Buyout Option Amount (₹)"});
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_loanBox);
    column->addWidget(m_rentBox);
    column->addWidget(m_leaseBox);
    return holder;
}

// The inputs of all three methods are placed here at once; refresh() then hides those the chosen
// method does not use.
QWidget *AssetRegistrationForm::buildDepreciationCard()
{
    m_formula = note({}, "depreciationFormula");
    return new SectionBodyContainer(QStringLiteral("Depreciation Information"),
        masterGlyphIcon(QStringLiteral("📉"), AssetTabParts::purple()),
        {labelled(QStringLiteral("Depreciation Method"), m_methodChoice), m_rate,
            MasterWidgets::sideBySide(m_totalUnits, m_unitsPerYear),
            MasterWidgets::sideBySide(m_life, m_salvage), m_formula});
}

QWidget *AssetRegistrationForm::buildLocationCard()
{
    return new SectionBodyContainer(QStringLiteral("Location Information"),
        masterGlyphIcon(QStringLiteral("📍"), AssetTabParts::purple()),
        {MasterWidgets::sideBySide(m_location, m_materialCenter)});
}

// The inputs that validate() checks and clear() empties, so a new text field belongs here as well
// as in form() and fill(). m_group is left out because clear() gives it a default instead of
// emptying it; validate() adds it by itself.
QList<CentralizedTextField *> AssetRegistrationForm::texts() const
{
    return {m_code, m_name, m_subCategory, m_description, m_purchaseValue, m_invoiceNumber,
        m_serial, m_warranty, m_rate, m_life, m_totalUnits, m_unitsPerYear, m_salvage, m_location,
        m_materialCenter};
}

// Changes widgets only, never the chosen values, so it can be called after any change and
// repeatedly. Setting a combo's index from code does not emit activated, so the choice handlers
// are not called back from here.
void AssetRegistrationForm::refresh()
{
    // indexOf() gives -1 for a value that is not in the list, which leaves a combo with nothing
    // selected. That is how an empty category or supplier is shown.
    m_valuation->setCurrentIndex(AssetService::valuationTypes().indexOf(m_valuationType));
    m_valuationNote->setText(valuationNote(m_valuationType));
    m_loanBox->setVisible(m_valuationType == QLatin1String("Loan"));
    m_rentBox->setVisible(m_valuationType == QLatin1String("Rent"));
    m_leaseBox->setVisible(m_valuationType == QLatin1String("Lease"));
    m_methodChoice->setCurrentIndex(methods().indexOf(m_method));
    // SLM shows the useful life, WDV the rate and the life, UNITS the total units and the units
    // per year. The salvage value stays on show for all of them. Since validate() skips hidden
    // fields, these lines also decide which of the required inputs must be filled.
    const bool units = m_method == QLatin1String("UNITS");
    m_rate->setVisible(m_method == QLatin1String("WDV"));
    m_life->setVisible(!units);
    m_totalUnits->setVisible(units);
    m_unitsPerYear->setVisible(units);
    m_formula->setText(formulaOf(m_method));
    m_categoryChoice->setCurrentIndex(categories().indexOf(m_category));
    m_supplierChoice->setCurrentIndex(m_suppliers.indexOf(m_supplier));
    m_purchaseDateField->setText(AssetTabParts::date(m_purchaseDate));
    m_invoiceDateField->setText(AssetTabParts::date(m_invoiceDate, QString()));
    // QLineEdit draws the placeholder only while its text is empty, so it gives way once an
    // invoice date is shown.
    m_invoiceDateField->lineEdit()->setPlaceholderText(QStringLiteral("Select Date (Optional)"));
}

// Covers the text fields only; the combos and dates are not checked here.
bool AssetRegistrationForm::validate()
{
    bool valid = true;
    QList<CentralizedTextField *> fields = texts();
    fields.append(m_group);
    for (CentralizedTextField *f : fields)
        if (f->isVisibleTo(this))
            valid = f->validate() && valid;
    return valid;
}

// Hidden inputs are included with whatever they hold. After a switch from UNITS to SLM, typed
// units are still in totalUnits, and depreciationMethod tells the receiver which values apply.
AssetForm AssetRegistrationForm::form() const
{
    AssetForm f;
    f.valuationType = m_valuationType;
    f.assetCode = m_code->text();
    f.assetName = m_name->text();
    f.category = m_category;
    f.subCategory = m_subCategory->text();
    f.groupAccount = m_group->text();
    f.description = m_description->text();
    f.purchaseDate = m_purchaseDate;
    f.purchaseValue = m_purchaseValue->text();
    f.supplier = m_supplier;
    f.invoiceNumber = m_invoiceNumber->text();
    f.invoiceDate = m_invoiceDate;
    f.serialNumber = m_serial->text();
    f.warranty = m_warranty->text();
    f.depreciationMethod = m_method;
    f.depreciationRate = m_rate->text();
    f.usefulLife = m_life->text();
    f.salvageValue = m_salvage->text();
    f.totalUnits = m_totalUnits->text();
    f.unitsPerYear = m_unitsPerYear->text();
    f.location = m_location->text();
    f.materialCenter = m_materialCenter->text();
    return f;
}

// Replaces the list but keeps m_supplier. A supplier set by fill() before its name is in the list
// is selected as soon as a later call brings that name; until then the combo shows no selection
// while form() still returns it.
void AssetRegistrationForm::setSupplierNames(const QStringList &names)
{
    m_suppliers = names;
    m_supplierChoice->clear();
    if (names.isEmpty()) {
        m_supplierChoice->addItem(kNoSuppliers);
        // The notice must not be selectable. Disabling an entry needs the item model, which is
        // what a QComboBox uses by default; with another model this step is skipped.
        if (auto *model = qobject_cast<QStandardItemModel *>(m_supplierChoice->model()))
            model->item(0)->setEnabled(false);
    } else {
        m_supplierChoice->addItems(names);
    }
    // Set explicitly, so the selection follows m_supplier and not whatever refilling the combo
    // left behind.
    m_supplierChoice->setCurrentIndex(m_suppliers.indexOf(m_supplier));
}

// Changes the caption only. The button emits the same saveRequested() either way, so the receiver
// has to know for itself whether it is adding or updating.
void AssetRegistrationForm::setEditing(bool editing)
{
    m_save->setText(editing ? QStringLiteral("Update Asset") : QStringLiteral("Register Asset"));
}

// Leaves the button caption alone, so setEditing(true) is a separate call, whereas clear() resets
// the caption itself.
void AssetRegistrationForm::fill(const AssetModel &asset)
{
    m_code->setText(asset.assetCode);
    m_name->setText(asset.assetName);
    m_category = asset.category;
    m_subCategory->setText(asset.subCategory);
    m_group->setText(asset.groupAccount);
    m_location->setText(asset.location);
    m_materialCenter->setText(asset.materialCenter);
    m_supplier = asset.supplier;
    m_invoiceNumber->setText(asset.invoiceNumber);
    m_warranty->setText(asset.warranty);
    m_serial->setText(asset.serialNumber);
    m_description->setText(asset.description);
    m_purchaseValue->setText(AssetTabParts::plainNumber(asset.purchaseValue));
    m_salvage->setText(AssetTabParts::plainNumber(asset.salvageValue));
    m_rate->setText(AssetTabParts::plainNumber(asset.depreciationRate));
    m_life->setText(QString::number(asset.usefulLife));
    m_purchaseDate = asset.purchaseDate;
    m_invoiceDate = asset.invoiceDate;
    m_method = asset.depreciationMethod;
    m_valuationType = QStringLiteral("Complete Purchase");
    // For UNITS the asset keeps its total units in usefulLife and the yearly share in percent in
    // depreciationRate. The yearly units are worked back from those: 10000 units at 12.5 percent
    // give 10000 × 12.5 / 100 = 1250, rounded to a whole unit.
    if (m_method == QLatin1String("UNITS")) {
        m_totalUnits->setText(QString::number(asset.usefulLife));
        m_unitsPerYear->setText(QString::number(
            std::llround(asset.depreciationRate * static_cast<double>(asset.usefulLife) / 100)));
    }
    setSupplierNames(m_suppliers);
    refresh();
    // Has to come last: a snapshot taken before the fields and members are all set would make the
    // freshly loaded asset look like unsaved work.
    m_saved = form();
}

// Returns to the state of a new registration, with the purchase date at the present moment. The
// supplier list is kept, only the choice is dropped. The closing snapshot makes the emptied form
// count as saved.
void AssetRegistrationForm::clear()
{
    for (CentralizedTextField *f : texts() + m_financing)
        f->setText({});
    m_group->setText(QStringLiteral("Fixed Assets"));
    m_category.clear();
    m_supplier.clear();
    m_purchaseDate = QDateTime::currentDateTime();
    m_invoiceDate.reset();
    m_method = QStringLiteral("SLM");
    m_valuationType = QStringLiteral("Complete Purchase");
    setEditing(false);
    refresh();
    m_saved = form();
}

// Figures typed into a financing box stay there when another type hides it, and show again on
// switching back; clear() is what empties them.
void AssetRegistrationForm::chooseValuationType(const QString &type)
{
    m_valuationType = type;
    refresh();
}

void AssetRegistrationForm::chooseMethod(const QString &method)
{
    m_method = method;
    refresh();
}

// Meant for calls from code: refresh() moves the combo to the new value. A name outside
// categories() is still stored, but the combo then shows no selection.
void AssetRegistrationForm::chooseCategory(const QString &category)
{
    m_category = category;
    refresh();
}

void AssetRegistrationForm::chooseSupplier(const QString &supplier)
{
    m_supplier = supplier;
    refresh();
}

void AssetRegistrationForm::setPurchaseDate(const QDateTime &date)
{
    m_purchaseDate = date;
    refresh();
}

void AssetRegistrationForm::setInvoiceDate(const std::optional<QDateTime> &date)
{
    m_invoiceDate = date;
    refresh();
}

void AssetRegistrationForm::generateCode()
{
    if (m_category.isEmpty())
        return;
    // With "Plant & Machinery" at 1700000012345 ms, left(3) gives "PLA" and mid(8) drops the first
    // eight of thirteen digits, so the code is "AST-PLA-12345". It replaces any code already
    // typed.
    m_code->setText(QStringLiteral("AST-%1-%2")
                        .arg(m_category.left(3).toUpper(),
                            QString::number(QDateTime::currentMSecsSinceEpoch()).mid(8)));
}

// The flag selects which of the two dates is edited. The picker opens on the date already held, or
// on today when no invoice date is set.
void AssetRegistrationForm::pickDate(bool invoice)
{
    const QDateTime start
        = invoice ? m_invoiceDate.value_or(QDateTime::currentDateTime()) : m_purchaseDate;
    BottomSheet *sheet = DatePickerBottomSheet::show(this, start,
        invoice ? QStringLiteral("Invoice Date") : QStringLiteral("Purchase Date"),
        {QDate(2000, 1, 1), QDate(2100, 1, 1)});
    if (!sheet)
        return;
    // The sheet reports back later, so the choice is handled in this callback. With this as
    // context object, the connection ends if the form is destroyed first. An invalid result leaves
    // the date as it was.
    connect(sheet, &BottomSheet::finished, this, [this, invoice](const QVariant &picked) {
        if (!picked.isValid())
            return;
        // Only the day counts, so a picked date is stored as the start of that day, unlike the
        // default purchase date, which carries the current time.
        const QDateTime day = picked.toDateTime().date().startOfDay();
        if (invoice)
            setInvoiceDate(day);
        else
            setPurchaseDate(day);
    });
}

} // namespace torvane
