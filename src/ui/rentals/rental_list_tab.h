#pragma once

#include "ui/tables/centralized_existing_tab.h"

#include <QDateTime>

namespace torvane {

// The rental list of the rental screen: its eight columns, row actions and sort.
class RentalListTab
{
public:
    struct Actions
    {
        std::function<void(const Row &)> view;
        std::function<void(const Row &)> edit;
        std::function<void(const Row &)> remove;
        std::function<void(const Row &)> showAdditional;
        std::function<void(const Row &)> showPricing;
        std::function<void(const Row &)> showProduct;
        std::function<void(const Row &)> showDeposit;
        std::function<void()> refresh;
        std::function<void()> exportList;
        std::function<void()> filter;
        std::function<void(const QString &, bool)> sort;
        std::function<void()> create;
    };
    static ExistingTabConfig config(const RowList &rentals, const Actions &actions,
        const QDateTime &now, const std::optional<QString> &deletingId);
    // Numbers before texts, each kind in its own order, so mixed and missing values still sort
    // one way; rows that tie keep their order.
    static RowList sorted(const RowList &rentals, const QString &key, bool ascending);
};

} // namespace torvane
