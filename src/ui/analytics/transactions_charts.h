#pragma once

#include "services/analytics/voucher_flow_service.h"

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QList>

namespace torvane {

class AppChart;

// The four charts of the transactions analytics: the day totals of the filtered vouchers as a
// line, bars or an area, and the kinds' shares of the period as a ring.
class TransactionsCharts
{
public:
    enum Kind { Line = 0, Bar = 1, Pie = 2, Area = 3 };

    static AppTheme::Role accent() { return AppTheme::Role::Indigo; }
    // Green, red, blue, violet, amber by the kind's place among the kinds shown.
    static QList<AppTheme::Role> kindPalette();
    static AppTheme::Role kindColor(const QString &kind);

    static AppChart *build(int kind, const VoucherFlowService::Totals &filtered,
        const VoucherFlowService::Totals &period);
    // "Mar 05": the labels of the day points.
    static QStringList dayLabels(const VoucherFlowService::Totals &totals);
};

} // namespace torvane
