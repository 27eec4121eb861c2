/*
 * Holds the product form's contents and converts them: load takes in a display map, draft gives
 * out what is to be saved, and the FromRow functions turn rows into pick list entries. Category
 * and unit names are looked up in the pick lists, so these are best filled before load. Both clear
 * and load end with markSaved, which sets the baseline that holdsUnsavedWork compares against.
 */
#include "ui/masters/product_form_state.h"

#include "core/row_values.h"

namespace torvane {

namespace {

// A missing key or a value that is not a number goes to decimalText as 0.
QString decimal(const Row &product, const char *key)
{
    return ProductDraft::decimalText(product.value(QLatin1String(key)).toDouble());
}

// The first of `known` with that name; a name the pick list lacks is made up by the caller.
template <typename Model> std::optional<Model> named(const QList<Model> &known, const QString &name)
{
    // The comparison is exact, so "Box" does not match "box".
    for (const Model &model : known)
        if (model.name == name)
            return model;
    return std::nullopt;
}

} // namespace

void ProductFormState::clear()
{
    isEditMode = false;
    editingProduct.reset();
    for (QString *field : {&name, &hsnCode, &description, &mrpPrice, &salePrice, &costPerItem,
             &openingStock, &openingStockValue, &minimumStock})
        field->clear();
    enableLowStockReminder = false;
    unit.reset();
    category.reset();
    materialCenter.reset();
    images.clear();
    // Has to follow the resets; taken earlier, the baseline would hold the old entries and the
    // emptied form would count as unsaved work.
    markSaved();
}

QStringList ProductFormState::entries() const
{
    // Unset choices become empty text and keep their position, so a value cannot slide into
    // another field's place. The images come last because their number varies.
    QStringList out {name, hsnCode, description, mrpPrice, salePrice, costPerItem, openingStock,
        openingStockValue, minimumStock, category ? category->name : QString(),
        unit ? unit->name : QString(), materialCenter.value_or(QString()),
        enableLowStockReminder ? QStringLiteral("1") : QStringLiteral("0")};
    out += images;
    return out;
}

void ProductFormState::load(const Row &product)
{
    isEditMode = true;
    editingProduct = product;
    name = product.value(QStringLiteral("name")).toString();
    description = product.value(QStringLiteral("description")).toString();
    mrpPrice = decimal(product, "onMrpPrice");
    salePrice = decimal(product, "onSalePrice");
    hsnCode = product.value(QStringLiteral("hsnCode")).toString();
    openingStock = decimal(product, "openingStockBalance");
    costPerItem = decimal(product, "costPerItem");
    minimumStock = decimal(product, "minimumStockLimit");
    openingStockValue = decimal(product, "openingStockValue");
    const QVariant reminder = product.value(QStringLiteral("enableLowStockReminder"));
    enableLowStockReminder = reminder.toBool() || reminder.toDouble() == 1.0;

    const QString categoryName = product.value(QStringLiteral("category")).toString();
    category.reset();
    // A name the list lacks still becomes a choice, so the form shows it and draft() passes it on
    // instead of losing it.
    if (!categoryName.isEmpty())
        category
            = named(categories, categoryName)
                  .value_or(CategoryModel {QString(), categoryName, std::nullopt, std::nullopt});
    const QString unitName = product.value(QStringLiteral("unit")).toString();
    unit.reset();
    if (!unitName.isEmpty())
        unit = named(units, unitName)
                   .value_or(UnitModel {unitName, unitName, std::nullopt, std::nullopt,
                       std::nullopt, QStringLiteral("custom"), QStringLiteral("System")});
    // Set even when the text is empty, unlike category and unit; entries() and draft() treat that
    // the same as no choice.
    materialCenter = product.value(QStringLiteral("materialCenter")).toString();
    markSaved();
}

// Copies the texts unparsed. A category, unit or material centre that is not chosen leaves the
// draft's own default in place.
ProductDraft ProductFormState::draft() const
{
    ProductDraft d;
    d.productName = name;
    d.hsnCode = hsnCode;
    d.description = description;
    if (category)
        d.category = category->name;
    if (unit)
        d.unit = unit->name;
    if (materialCenter && !materialCenter->isEmpty())
        d.materialCenter = *materialCenter;
    d.price = mrpPrice;
    d.salePrice = salePrice;
    d.costPerItem = costPerItem;
    d.openingStock = openingStock;
    d.openingStockValue = openingStockValue;
    d.minimumStock = minimumStock;
    d.enableLowStockReminder = enableLowStockReminder;
    d.pickedImages = images;
    return d;
}

UnitModel ProductFormState::unitFromRow(const Row &row)
{
    return UnitModel {RowValues::text(row, "unit_name"), RowValues::text(row, "unit_symbol"),
        std::nullopt, std::nullopt, std::nullopt,
        RowValues::text(row, "unit_type", QStringLiteral("count")), QStringLiteral("System")};
}

CategoryModel ProductFormState::categoryFromRow(const Row &row)
{
    return CategoryModel {QString(), RowValues::text(row, "category_name"),
        RowValues::text(row, "description"), std::nullopt};
}

// The mobile entry is read from contact_number, with mobile_number passed along as its fallback.
Row ProductFormState::materialCenterFromRow(const Row &row)
{
    return {{QStringLiteral("name"), RowValues::text(row, "center_name")},
        {QStringLiteral("description"), RowValues::text(row, "description")},
        {QStringLiteral("manager"), RowValues::text(row, "manager_name")},
        {QStringLiteral("mobile"),
            RowValues::text(row, "contact_number", RowValues::text(row, "mobile_number"))}};
}

} // namespace torvane
