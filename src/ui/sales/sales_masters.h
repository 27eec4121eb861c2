#pragma once

#include "core/models/product_model.h"
#include "core/row.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace torvane {

// What the sales screen reads for its pickers when it opens: products, party names and units,
// and the bill sundries with their signs and the tax accounts. Run off the UI thread.
class SalesMasters
{
public:
    struct Lists
    {
        QList<ProductModel> products;
        QStringList accounts; // enabled, named accounts, Z to A
        QStringList units; // PCS, KG, LITER and METER when there is none
    };
    struct SundryLists
    {
        QStringList billSundries;
        QHash<QString, bool> positivity; // a bill sundry adds unless its type says otherwise
        QStringList taxAccounts;
    };

    static Lists loadAllData();
    static SundryLists loadBillSundry();
    // An account of a duties-and-taxes group, or one whose name speaks of GST, TDS, TCS, cess
    // or tax.
    static bool isTaxAccount(const Row &account);
    static ProductModel productOf(const Row &row);
    // The signed-in user's first account whose name, trimmed, is the given one.
    static std::optional<Row> accountNamed(const QString &name);
};

} // namespace torvane
