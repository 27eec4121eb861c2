#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

#include <QStringView>

namespace torvane {

class BusyImportRun;

// Items of a Busy export as product maps, and the products the import finds or creates.
class BusyProductImport
{
public:
    // Maps with itemName, name, category, price, mrp, unit and hsnCode.
    static RowList parseProductsFromXml(QStringView text);

    static ImportOutcome saveProductToDatabase(const Row &product, BusyImportRun &run);
    // The id of the product of that name, created from the item line when the books have
    // none; empty for an empty name or when it cannot be created (the line then has no product).
    static QString createProductIfNotExists(
        const QString &name, const Row &item, BusyImportRun &run);

private:
    static QString ensureCategoryExists(const QString &name, BusyImportRun &run);
};

} // namespace torvane
