#pragma once

#include "core/models/category_model.h"
#include "core/models/unit_model.h"
#include "core/row.h"
#include "services/stock/product_draft.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// What the product form holds, kept by the screen so that the form page, which the tab view
// builds afresh each time it is shown, comes back as it was left.
struct ProductFormState
{
    QString name;
    QString hsnCode;
    QString description;
    QString mrpPrice;
    QString salePrice;
    QString costPerItem;
    QString openingStock;
    QString openingStockValue;
    QString minimumStock;
    std::optional<CategoryModel> category;
    std::optional<UnitModel> unit;
    std::optional<QString> materialCenter;
    bool enableLowStockReminder = false;
    QStringList images; // picked files, in order

    bool isSaving = false;
    bool isEditMode = false;
    std::optional<Row> editingProduct; // display map of the product being edited

    // Pick lists of the three pickers.
    QList<UnitModel> units;
    QList<CategoryModel> categories;
    RowList materialCenters; // {name, description, manager, mobile}

    // What the user has put in, as text: the form holds unsaved work while it differs from
    // what it was when last cleared, loaded or marked saved.
    QStringList entries() const;
    void markSaved() { savedEntries = entries(); }
    bool holdsUnsavedWork() const { return entries() != savedEntries; }
    QStringList savedEntries;

    // Leaves edit mode and empties the form; the pick lists stay.
    void clear();
    // Enters edit mode with `product` (a display map) in the form.
    void load(const Row &product);
    ProductDraft draft() const;

    static UnitModel unitFromRow(const Row &row);
    static CategoryModel categoryFromRow(const Row &row);
    static Row materialCenterFromRow(const Row &row);
};

} // namespace torvane
