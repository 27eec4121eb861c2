/*
 * Drives the form side of the units screen and supplies the rules by which the base screen loads,
 * checks, saves and deletes units. The constructor passes description() to open(); its callbacks
 * turn form values into a UnitForm and call UnitMasterService. The unit type lives in m_unitType,
 * not in a text field, and is shared by the combo box, the saved values and the preview. Edits to
 * the name, symbol, factor or base rewrite the preview at once, while choosing a type may also
 * fill in symbol and factor before the whole form is refreshed.
 */
#include "ui/masters/window_units_management.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/masters/master_rows.h"
#include "services/masters/unit_conversion.h"
#include "services/masters/unit_master_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/masters/inventory_form_page.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString twoDecimals(double value)
{
    return NumberText::twoDecimals(value);
}

UnitForm unitForm(const Row &values)
{
    const auto text = [&values](const char *key) { return values.value(key).toString().trimmed(); };
    // The braces fill UnitForm by position, and several neighbours are strings, so swapped entries
    // would still compile. Name, symbol, description and base are trimmed, so a symbol typed with
    // spaces around it is saved without them; the unit type is taken as it is.
    return {text("name"), text("symbol"), values.value("unitType").toString(), text("description"),
        UnitConversion::factorValue(values.value("conversionFactor").toString()), text("baseUnit")};
}

} // namespace

WindowUnitsManagement::WindowUnitsManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Connected ahead of open() so that a loaded signal sent during opening is passed on too.
    connect(this, &MasterListFormScreen::loaded, this, &WindowUnitsManagement::unitsLoaded);
    open(description());
    connect(frame(), &MasterFrame::currentChanged, this, [this](int index) {
        if (index == 1)
            load();
    });
}

MasterScreenDescription WindowUnitsManagement::description()
{
    const Row org = organization();
    MasterScreenPhrases say;
    say.saved = [](const std::optional<Row> &edited, const QString &name) {
        return QString(!edited ? "Unit \"%1\" added successfully!"
                : edited->value("isSystemUnit").toBool()
                ? "System Unit \"%1\" updated successfully!"
                : "Unit \"%1\" updated successfully!")
            .arg(name.trimmed());
    };
    say.saveFailed
        = [](bool, const QString &error) { return QStringLiteral("Error: %1").arg(error); };
    say.loadedForEditing = [](const QString &name) {
        return QStringLiteral("Unit loaded for editing: %1").arg(name);
    };
    say.deleteTitle = QStringLiteral("Delete Unit");
    say.deleteQuestion = QStringLiteral(
        "Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.");
    say.deleted = QStringLiteral("Unit \"%1\" deleted successfully");
    say.deleteFailed = QStringLiteral("Error deleting unit: ");
    say.loadFailed = QStringLiteral("Error loading units: ");

    // The new text is ignored: the preview is built from several fields, so it reads them all
    // again. The description field lacks this hook because the preview doesn't show it.
    const auto changed = [this](const QString &) { refreshExplanation(); };
    using Options = CentralizedTextField::Options;
    const QList<MasterFormField> fields {
        {"name",
            Options {.label = "Unit Name *",
                .hint = "Enter unit name (e.g., Kilogram, Meter)",
                .onChanged = changed,
                .validator = MasterWidgets::requiredText,
                .objectName = "unitName"}},
        {"symbol",
            Options {.label = "Unit Symbol *",
                .hint = "Enter unit symbol (e.g., kg, m)",
                .onChanged = changed,
                .validator = MasterWidgets::requiredText,
                .objectName = "unitSymbol"}},
        {"description",
            Options {.label = "Description",
                .hint = "Enter unit description (optional)",
                .objectName = "unitDescription"}},
        {"conversionFactor",
            Options {.label = "Conversion Factor",
                .hint = "1.0",
                .onChanged = changed,
                .validator = [](const QString &text) { return UnitConversion::factorError(text); },
                .objectName = "conversionFactor"},
            {},
            [](const Row &unit) {
                const QVariant factor = unit.value("conversionFactor");
                return factor.isValid() && !factor.isNull()
                    ? UnitConversion::shortestText(factor.toDouble())
                    : QStringLiteral("1.0");
            }},
        {"baseUnit",
            Options {.label = "Base Unit",
                .hint = "e.g., kg, m, l",
                .onChanged = changed,
                .objectName = "baseUnit"}},
    };
    // C++20 wants designated initializers in declaration order, so new entries here must follow
    // the order of MasterScreenDescription.
    return {.objectName = QStringLiteral("windowUnitsManagement"),
        .layout = {.headerTitle = "Dud - Units Management", .shortTitle = "Units Management"},
        .formTab = {"Add New", style()->standardIcon(QStyle::SP_FileDialogNewFolder), nullptr},
        .listTab = {"All Units", style()->standardIcon(QStyle::SP_FileDialogListView), nullptr},
        .filter =
            [this](const RowList &rows, const QString &search) {
                // m_typeFilter is read at the time of filtering, so a changed filter needs only a
                // list refresh and no new description.
                return UnitMasterService::filterEntries(rows, search, m_typeFilter);
            },
        .nameKey = QStringLiteral("name"),
        .fields = fields,
        .values = {{"unitType", [this] { return m_unitType; },
            [this](const std::optional<Row> &unit) {
                // Runs without a unit too; then, and for a row with an empty type, the form falls
                // back to count.
                const QString type = unit ? unit->value("unitType").toString() : QString();
                m_unitType = type.isEmpty() ? QStringLiteral("count") : type;
            }}},
        .load = [] { return UnitMasterService::loadEntries(); },
        .add = [org](const Row &values) -> MasterSaveAnswer {
            UnitMasterService::createUnit(unitForm(values), org);
            return {};
        },
        .update = [org](const Row &editing, const Row &values) -> MasterSaveAnswer {
            const UnitForm form = unitForm(values);
            UnitMasterService::updateUnit(editing.value("id").toString(), form, org);
            // Starting from the edited row keeps what the form doesn't hold, such as id and
            // isSystemUnit; insert() then replaces the six form values.
            Row copy = editing;
            copy.insert({{"name", form.name}, {"symbol", form.symbol},
                {"description", form.description}, {"unitType", form.unitType},
                {"conversionFactor", form.conversionFactor}, {"baseUnit", form.baseUnit}});
            return {.stored = copy, .reloads = true};
        },
        .remove = [org](const Row &unit) -> MasterRefusal {
            const QString name = unit.value("name").toString();
            const QString id = unit.value("id").toString();
            bool removed = false;
            try {
                // The use test goes by name, the deletion by id. A false result means the unit was
                // kept because it is in use, and becomes the refusal text below.
                removed = MasterRows::removeUnlessInUse(
                    name, [name] { return UnitMasterService::isInUse(name); },
                    [id, name, org] { UnitMasterService::deleteUnit(id, name, org); });
            } catch (const std::exception &error) {
                Console::failure(QStringLiteral("Unit deletion failed: %1")
                                     .arg(QString::fromUtf8(error.what())));
                throw;
            }
            if (!removed)
                return QStringLiteral(
                    "Cannot delete \"%1\" - it is currently used in products or inventory.")
                    .arg(name);
            return {};
        },
        .check = [this](const Row &values) -> MasterRefusal {
            const UnitForm form = unitForm(values);
            if (!UnitConversion::isCompatible(form.unitType, form.symbol, form.conversionFactor))
                return QStringLiteral("Unit symbol \"%1\" is not compatible with \"%2\" category "
                                      "or conversion factor is incorrect.")
                    .arg(form.symbol, form.unitType);
            const std::optional<Row> &editing = editedRow();
            // Tells the duplicate test the unit's present name, so that saving it under that name
            // can be told from a clash with another unit. A new unit passes none.
            const std::optional<QString> editingName = editing
                ? std::optional<QString>(editing->value("name").toString())
                : std::nullopt;
            if (UnitMasterService::isDuplicateName(rows(), form.name, editingName))
                return QStringLiteral("Unit \"%1\" already exists. Please use a different name.")
                    .arg(form.name);
            return {};
        },
        .phrases = say};
}

// Works from its arguments alone, without touching the form. Blank texts are replaced by
// placeholder words, so an empty form still gives full sentences.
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
    // Only the typed side is lowered, so the match relies on lower-case reference symbols. KG, for
    // instance, is found through kg.
    const bool viaBase = !known && references.contains(base.toLower());
    if (references.size() > 1 && (known || viaBase)) {
        lines << "🔄 Conversion Examples:";
        // At most the first three references are shown, and the unit itself is skipped: with three
        // references, kg among them, a kg unit gets two lines.
        for (const QString &reference : references.mid(0, 3)) {
            if (reference == symbol.toLower())
                continue;
            // Going through the base takes two steps. For a bag with factor 50 and base kg, where
            // convert() gives 1000 for kg to g, the line for g shows 50 * 1000 = 50000.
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

QWidget *WindowUnitsManagement::buildForm()
{
    m_page = new InventoryFormPage("Unit", "unit");
    m_page->setObjectName("unitsFormTab");
    QWidget *content = m_page->content();
    QVBoxLayout *column = m_page->column();

    m_typeChoice = new QComboBox;
    m_typeChoice->setObjectName("unitType");
    for (const UnitConversion::Type &type : UnitConversion::types())
        m_typeChoice->addItem(type.label, type.value);
    // activated is sent only for a choice by the user. currentIndexChanged would also answer
    // setCurrentIndex() in refreshForm(), which chooseUnitType() calls itself.
    connect(m_typeChoice, &QComboBox::activated, this,
        [this](int index) { chooseUnitType(m_typeChoice->itemData(index).toString()); });
    auto *typeLabel = new GlyphLabel("Unit Type *");
    auto *factorRow = new QHBoxLayout;
    factorRow->addWidget(field("conversionFactor"));
    factorRow->addWidget(field("baseUnit"));
    auto *factorBox = new QWidget;
    factorBox->setLayout(factorRow);
    column->addWidget(new SectionBodyContainer("Unit Details", QIcon(),
        {field("name"), field("symbol"), typeLabel, m_typeChoice, field("description"), factorBox},
        nullptr, content));

    m_explanation = new GlyphLabel;
    m_explanation->setObjectName("unitExplanation");
    m_explanation->setWordWrap(true);
    // The text contains what the user typed; plain text keeps angle brackets in a name from being
    // read as markup.
    m_explanation->setTextFormat(Qt::PlainText);
    column->addWidget(new SectionBodyContainer(
        "How It Works - Real-time Preview", QIcon(), {m_explanation}, nullptr, content));

    useSubmitButton(m_page->addSaveButton("saveUnitButton"));
    return m_page;
}

void WindowUnitsManagement::refreshForm()
{
    MasterListFormScreen::refreshForm();
    const std::optional<Row> &editing = editedRow();
    m_page->showState(
        editing ? std::optional<QString>(editing->value("name").toString()) : std::nullopt,
        isSaving());
    // findData() gives -1 for a type the combo box doesn't hold, which leaves it without a
    // selection; m_unitType itself stays as stored.
    m_typeChoice->setCurrentIndex(m_typeChoice->findData(m_unitType));
    refreshExplanation();
}

void WindowUnitsManagement::refreshExplanation()
{
    m_explanation->setText(explanationLines(field("name")->text(), field("symbol")->text(),
        field("conversionFactor")->text(), field("baseUnit")->text(), m_unitType)
                               .join('\n'));
}

// The symbol comes before the factor, because the factor is looked up by the symbol now in the
// field. A symbol already typed is kept, but its factor is overwritten when the type's table knows
// it. For example, with kg first in the table, an empty symbol becomes kg and the factor that of
// kg; an unknown symbol such as bag keeps the typed factor.
void WindowUnitsManagement::chooseUnitType(const QString &type)
{
    m_unitType = type.isEmpty() ? QStringLiteral("count") : type;
    CentralizedTextField *symbol = field("symbol");
    const QStringList references = UnitConversion::referenceSymbols(m_unitType);
    if (symbol->text().isEmpty() && !references.isEmpty())
        symbol->setText(references.first());
    if (const auto factor = UnitConversion::referenceFactor(m_unitType, symbol->text());
        factor && !symbol->text().isEmpty())
        field("conversionFactor")->setText(UnitConversion::shortestText(*factor));
    // Also brings the combo box into line when the type was chosen by a call rather than by the
    // user.
    refreshForm();
}

} // namespace torvane
