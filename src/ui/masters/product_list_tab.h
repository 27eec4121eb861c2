#pragma once

#include "ui/tables/centralized_existing_tab.h"

#include <functional>

namespace torvane {

// The "Product List" tab's configuration: columns with their detail chips, row actions,
// search and sorting of the shown products.
class ProductListTab
{
public:
    struct Actions
    {
        std::function<void(const Row &)> select;
        std::function<void(const Row &)> edit;
        std::function<void(const Row &)> remove;
        std::function<void(const Row &)> showBarcode;
        std::function<void(const Row &)> showDetails;
        std::function<void(const Row &)> showPricing;
        std::function<void(const Row &)> showStock;
        std::function<void()> refresh;
        std::function<void(const QString &)> search;
        std::function<void(const QString &, bool)> sort;
    };

    static ExistingTabConfig config(const RowList &shown, const Actions &actions);
    // "Min Limit" cell: the minimum rounded to a whole number while the reminder is on, else "Off".
    static QString minimumText(const Row &product);
    // Stable order by `key`: numbers as numbers, other values as text ignoring case.
    static RowList sorted(const RowList &products, const QString &key, bool ascending);
};

} // namespace torvane
