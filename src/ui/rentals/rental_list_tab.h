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
        std::function<void(const QString &)> search;
        std::function<void()> create;
    };
    // The rentals that hold `search`; the screen's empty view only when there are none at all.
    static ExistingTabConfig config(const RowList &rentals, const QString &search,
        const Actions &actions, const QDateTime &now, const std::optional<QString> &deletingId);
    // The rentals whose voucher, tenant, product, period or status holds the text (any case).
    static RowList matching(const RowList &rentals, const QString &search);
    // Numbers before texts, each kind in its own order, so mixed and missing values still sort
    // one way; rows that tie keep their order.
    static RowList sorted(const RowList &rentals, const QString &key, bool ascending);
};

} // namespace torvane
