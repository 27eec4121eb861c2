#pragma once

#include "core/models/product_model.h"
#include "core/row.h"

#include <QStringList>

namespace torvane {

// What the purchase screen reads for its pickers when it opens: products, the creditor and
// debtor accounts, material centres, the purchase-side GST natures and units. Run off the UI
// thread.
class PurchaseMasters
{
public:
    struct Lists
    {
        QList<ProductModel> products;
        RowList partyAccounts; // {name, groupAccount, balance}, Z to A
        QStringList materialCentres;
        QStringList gstNatures;
        QStringList units;
    };

    static Lists load();

    // "<name> (<rate>%)" of each rate a purchase may carry, in the rates' order.
    static QStringList gstNatures(const RowList &rates);
};

} // namespace torvane
