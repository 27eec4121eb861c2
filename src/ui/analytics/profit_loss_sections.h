#pragma once

#include "services/reports/profit_loss_analytics.h"
#include "services/reports/profit_loss_details.h"

class QWidget;

namespace torvane {

// The ten detail sections of the profit-and-loss analytics in their five pairs, each pair above
// the comparison card that sets its two totals against each other: purchases and sales, payables
// and receivables, GST input and output, other income and expenses, liabilities and assets.
class ProfitLossSections
{
public:
    static QWidget *build(const ProfitLossAnalytics &pl, const ProfitLossDetails &details);
    // The sections' frames and headings alone, built while the figures are still read; `fill`
    // writes the figures in, once, and adds the lines and the comparison cards.
    static QWidget *shells();
    static void fill(
        QWidget *shells, const ProfitLossAnalytics &pl, const ProfitLossDetails &details);
    // Writes the overdue parts of `details` into sections `build` made from the same lists.
    static void showOverdue(QWidget *sections, const ProfitLossDetails &details);
};

} // namespace torvane
