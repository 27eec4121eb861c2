#pragma once

#include "services/reports/profit_loss_statement.h"

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

class AppChart;

// The analytics of the statement: margins on the revenue, revenue against costs for the period
// with the net profit between them, the share of each expense row in a ring, both breakdowns,
// three health signs and the standing advice. Every figure comes from the statement.
class ProfitLossAnalyticsView : public QWidget
{
    Q_OBJECT

public:
    explicit ProfitLossAnalyticsView(QWidget *parent = nullptr);

    // Empty until the first statement is set. `period` labels the chart's one point (the month
    // shown).
    void setStatement(const ProfitLossStatement &statement, const QString &period);

    AppChart *trendChart() const { return m_trend; }
    AppChart *expenseRing() const { return m_ring; }
    // "60.0%" of a share, "0.0%" for none.
    static QString percent(double share);

private:
    QWidget *ratioCards(const ProfitLossStatement &statement);
    QWidget *trendSection(const ProfitLossStatement &statement, const QString &period);
    QWidget *expenseSection(const ProfitLossStatement &statement);
    QWidget *breakdowns(const ProfitLossStatement &statement);
    QWidget *healthSection(const ProfitLossStatement &statement);
    QWidget *recommendations();

    QVBoxLayout *m_column;
    AppChart *m_trend = nullptr;
    AppChart *m_ring = nullptr;
};

} // namespace torvane
