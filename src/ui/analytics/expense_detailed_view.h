#pragma once

#include "services/analytics/expense_analytics_service.h"

#include <QWidget>

class QVBoxLayout;

namespace torvane {

// The expense screen's "Detailed" view: the expense accounts by group with the lines and sums
// of the selection, a page of the selection's lines (newest first) and the breakdowns by
// voucher type and by vendor.
class ExpenseDetailedView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 50;

    explicit ExpenseDetailedView(QWidget *parent = nullptr);

    // `entries` is the page starting at `offset`.
    void show(const RowList &accounts, const ExpenseAnalyticsService::Figures &figures,
        const RowList &entries, int offset);

signals:
    void pageRequested(int offset);

private:
    QWidget *accountsCard(const RowList &accounts, const ExpenseAnalyticsService::Figures &figures);
    QWidget *tableCard(const RowList &entries, int offset, int total);
    QWidget *breakdownCard(const ExpenseAnalyticsService::Figures &figures);

    QVBoxLayout *m_column;
};

} // namespace torvane
