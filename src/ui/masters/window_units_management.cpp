#include "ui/masters/window_units_management.h"

#include "services/masters/unit_conversion.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/inventory_form_page.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString required(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("This field is required") : QString();
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

WindowUnitsManagement::WindowUnitsManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowUnitsManagement");
    QWidget *form = buildAddNewTab();
    QWidget *list = buildAllUnitsTab();
    m_frame = new MasterFrame(organization,
        {.headerTitle = "Dud - Units Management", .shortTitle = "Units Management"},
        {"Add New", style()->standardIcon(QStyle::SP_FileDialogNewFolder), form},
        {"All Units", style()->standardIcon(QStyle::SP_FileDialogListView), list}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    connect(m_frame, &MasterFrame::currentChanged, this, [this](int index) {
        if (index == 1)
            loadAllUnits();
    });
    refreshHeading();
    refreshExplanation();
    refreshList();
    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_table; };
    MasterScreenLifecycle::attach(this,
        {.onOpen = {[this] { loadAllUnits(); }},
            .onAdd = L::openForm(m_frame->tabPages(), [this] { clearEditMode(); }),
            .onSave = [this] { submit(); },
            .onEdit = L::onHighlightedRow(table,
                [this](const Row &row) {
                    selectExistingUnit(row);
                    editSelectedUnit();
                }),
            .onDelete = L::onHighlightedRow(table,
                [this](const Row &row) {
                    selectExistingUnit(row);
                    deleteSelectedUnit();
                }),
            .onRefresh = [this] { loadAllUnits(); },
            .onSearch = L::openSearch(m_frame->tabPages(), [this] { return m_search; }),
            .claimsBack = true});
}

QStringList WindowUnitsManagement::explanationLines(const QString &nameText,
    const QString &symbolText, const QString &factorText, const QString &baseText,
    const QString &unitType)
{
    const QString name = nameText.trimmed().isEmpty() ? "Your Unit" : nameText.trimmed();
    const QString symbol = symbolText.trimmed().isEmpty() ? "unit" : symbolText.trimmed();
    bool ok = false;
    double factor = factorText.trimmed().toDouble(&ok);
    if (!ok)
        factor = 1;
    const QString base = baseText.trimmed().isEmpty() ? "base" : baseText.trimmed();

    QStringList lines {"📏 Unit Definition:",
        QStringLiteral("\"%1\" (%2) is a %3 unit").arg(name, symbol, unitType)};
    if (factor != 1)
        lines << QStringLiteral("1 %1 = %2 %3")
                     .arg(symbol, UnitConversion::shortestText(factor), base);
    const QStringList references = UnitConversion::referenceSymbols(unitType);
    // A symbol of the table converts by the table; any other goes through its factor and base,
    // and without a base of the table there is nothing true to show.
    const bool known = references.contains(symbol.toLower());
    const bool viaBase = !known && references.contains(base.toLower());
    if (references.size() > 1 && (known || viaBase)) {
        lines << "🔄 Conversion Examples:";
        for (const QString &reference : references.mid(0, 3)) {
            if (reference == symbol.toLower())
                continue;
            const double result = known
                ? UnitConversion::convert(symbol, reference, unitType)
                : factor * UnitConversion::convert(base, reference, unitType);
            lines << QStringLiteral("1 %1 = %2 %3").arg(symbol, twoDecimals(result), reference);
        }
    }
    lines << "⚡ Duroriro Rules:"
          << QStringLiteral("• Can only convert within %1 category").arg(unitType)
          << QStringLiteral("• Compatible symbols: %1").arg(references.join(", "))
          << "• Cannot delete if used in products/inventory"
          << "• Conversion factor must be positive number";
    lines << "💡 Usage Example:"
          << QStringLiteral("Product: \"Rice Bag\" - Quantity: 5 %1").arg(symbol);
    if (factor != 1)
        lines << QStringLiteral("Equivalent: %1 %2").arg(twoDecimals(5 * factor), base);
    return lines;
}

QWidget *WindowUnitsManagement::buildAddNewTab()
{
    m_page = new InventoryFormPage("Unit", "unit");
    m_page->setObjectName("unitsFormTab");
    QWidget *content = m_page->content();
    QVBoxLayout *column = m_page->column();

    const auto changed = [this](const QString &) { refreshExplanation(); };
    m_name = new CentralizedTextField({.label = "Unit Name *",
        .hint = "Enter unit name (e.g., Kilogram, Meter)",
        .onChanged = changed,
        .validator = required,
        .objectName = "unitName"});
    m_symbol = new CentralizedTextField({.label = "Unit Symbol *",
        .hint = "Enter unit symbol (e.g., kg, m)",
        .onChanged = changed,
        .validator = required,
        .objectName = "unitSymbol"});
    m_typeChoice = new QComboBox;
    m_typeChoice->setObjectName("unitType");
    for (const UnitConversion::Type &type : UnitConversion::types())
        m_typeChoice->addItem(type.label, type.value);
    connect(m_typeChoice, &QComboBox::activated, this,
        [this](int index) { chooseUnitType(m_typeChoice->itemData(index).toString()); });
    auto *typeLabel = new QLabel("Unit Type *");
    m_description = new CentralizedTextField({.label = "Description",
        .hint = "Enter unit description (optional)",
        .objectName = "unitDescription"});
    m_factor = new CentralizedTextField({.label = "Conversion Factor",
        .hint = "1.0",
        .onChanged = changed,
        .validator = [](const QString &text) { return UnitConversion::factorError(text); },
        .objectName = "conversionFactor"});
    m_baseUnit = new CentralizedTextField({.label = "Base Unit",
        .hint = "e.g., kg, m, l",
        .onChanged = changed,
        .objectName = "baseUnit"});
    auto *factorRow = new QHBoxLayout;
    factorRow->addWidget(m_factor);
    factorRow->addWidget(m_baseUnit);
    auto *factorBox = new QWidget;
    factorBox->setLayout(factorRow);
    column->addWidget(new SectionBodyContainer("Unit Details", QIcon(),
        {m_name, m_symbol, typeLabel, m_typeChoice, m_description, factorBox}, nullptr, content));

    m_explanation = new QLabel;
    m_explanation->setObjectName("unitExplanation");
    m_explanation->setWordWrap(true);
    m_explanation->setTextFormat(Qt::PlainText);
    column->addWidget(new SectionBodyContainer(
        "How It Works - Real-time Preview", QIcon(), {m_explanation}, nullptr, content));

    m_save = m_page->addSaveButton("saveUnitButton");
    connect(m_save, &QPushButton::clicked, this, &WindowUnitsManagement::submit);
    return m_page;
}

void WindowUnitsManagement::refreshHeading()
{
    m_page->showState(
        m_editing ? std::optional<QString>(m_editing->value("name").toString()) : std::nullopt,
        m_saving);
    const int index = m_typeChoice->findData(m_unitType);
    m_typeChoice->setCurrentIndex(index);
}

void WindowUnitsManagement::refreshExplanation()
{
    m_explanation->setText(explanationLines(
        m_name->text(), m_symbol->text(), m_factor->text(), m_baseUnit->text(), m_unitType)
                               .join('\n'));
}

void WindowUnitsManagement::chooseUnitType(const QString &type)
{
    m_unitType = type.isEmpty() ? QStringLiteral("count") : type;
    const QStringList references = UnitConversion::referenceSymbols(m_unitType);
    if (m_symbol->text().isEmpty() && !references.isEmpty())
        m_symbol->setText(references.first());
    if (const auto factor = UnitConversion::referenceFactor(m_unitType, m_symbol->text());
        factor && !m_symbol->text().isEmpty())
        m_factor->setText(UnitConversion::shortestText(*factor));
    refreshHeading();
    refreshExplanation();
}

UnitForm WindowUnitsManagement::formValues() const
{
    return {m_name->text().trimmed(), m_symbol->text().trimmed(), m_unitType,
        m_description->text().trimmed(), UnitConversion::factorValue(m_factor->text()),
        m_baseUnit->text().trimmed()};
}

void WindowUnitsManagement::setSaving(bool saving)
{
    m_saving = saving;
    refreshHeading();
}

void WindowUnitsManagement::submit()
{
    if (m_saving)
        return;
    bool valid = true;
    for (CentralizedTextField *field : {m_name, m_symbol, m_factor})
        valid = field->validate() && valid;
    if (!valid)
        return;
    const UnitForm form = formValues();
    if (!UnitConversion::isCompatible(form.unitType, form.symbol, form.conversionFactor)) {
        MessageComponent::error(this,
            QStringLiteral("Unit symbol \"%1\" is not compatible with \"%2\" category or "
                           "conversion factor is incorrect.")
                .arg(form.symbol, form.unitType));
        return;
    }
    setSaving(true);
    const std::optional<QString> editingName
        = m_editing ? std::optional<QString>(m_editing->value("name").toString()) : std::nullopt;
    if (UnitMasterService::isDuplicateName(m_units, form.name, editingName)) {
        MessageComponent::error(this,
            QStringLiteral("Unit \"%1\" already exists. Please use a different name.")
                .arg(form.name));
        setSaving(false);
        emit actionFinished();
        return;
    }
    const Row organization = m_organization;
    if (!m_editing) {
        runAsync(
            this, [form, organization] { UnitMasterService::createUnit(form, organization); },
            [this, form](const AsyncResult<void> &result) {
                setSaving(false);
                if (!result.ok()) {
                    MessageComponent::error(this, QStringLiteral("Error: %1").arg(result.error()));
                } else {
                    MessageComponent::success(
                        this, QStringLiteral("Unit \"%1\" added successfully!").arg(form.name));
                    m_frame->setCurrentIndex(1);
                    clearFields();
                    m_unitType = QStringLiteral("count");
                    refreshHeading();
                    refreshExplanation();
                    loadAllUnits();
                }
                emit actionFinished();
            });
        return;
    }
    const Row editing = *m_editing;
    const QString id = editing.value("id").toString();
    runAsync(
        this, [id, form, organization] { UnitMasterService::updateUnit(id, form, organization); },
        [this, form, editing](const AsyncResult<void> &result) {
            setSaving(false);
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: %1").arg(result.error()));
                emit actionFinished();
                return;
            }
            Row copy = editing;
            copy.insert({{"name", form.name}, {"symbol", form.symbol},
                {"description", form.description}, {"unitType", form.unitType},
                {"conversionFactor", form.conversionFactor}, {"baseUnit", form.baseUnit}});
            for (Row &entry : m_units)
                if (entry.value("name") == editing.value("name")) {
                    entry = copy;
                    break;
                }
            MessageComponent::success(this,
                QString(editing.value("isSystemUnit").toBool()
                        ? "System Unit \"%1\" updated successfully!"
                        : "Unit \"%1\" updated successfully!")
                    .arg(form.name));
            clearEditMode();
            loadAllUnits();
            m_frame->setCurrentIndex(1);
            emit actionFinished();
        });
}

void WindowUnitsManagement::clearFields()
{
    for (CentralizedTextField *field : {m_name, m_symbol, m_description, m_factor, m_baseUnit})
        field->setText(QString());
}

void WindowUnitsManagement::clearEditMode()
{
    m_editing.reset();
    m_unitType = QStringLiteral("count");
    clearFields();
    refreshHeading();
    refreshExplanation();
}

void WindowUnitsManagement::editSelectedUnit()
{
    if (!m_selected)
        return;
    const Row unit = *m_selected;
    m_editing = unit;
    m_name->setText(unit.value("name").toString());
    m_symbol->setText(unit.value("symbol").toString());
    m_description->setText(unit.value("description").toString());
    const QVariant factor = unit.value("conversionFactor");
    m_factor->setText(factor.isValid() && !factor.isNull()
            ? UnitConversion::shortestText(factor.toDouble())
            : QStringLiteral("1.0"));
    m_baseUnit->setText(unit.value("baseUnit").toString());
    const QString type = unit.value("unitType").toString();
    m_unitType = type.isEmpty() ? QStringLiteral("count") : type;
    refreshHeading();
    refreshExplanation();
    m_frame->setCurrentIndex(0);
    m_selected.reset();
    refreshList();
    MessageComponent::success(
        this, QStringLiteral("Unit loaded for editing: %1").arg(m_name->text()));
}

} // namespace torvane
