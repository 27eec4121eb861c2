#pragma once

#include "core/row.h"
#include "services/analytics/voucher_flow_service.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The analytics hub's Performance tab: the vouchers of a chosen kind and date range, their
// totals by kind, the daily sales as a line and the vouchers a page at a time, newest first.
// It loads by itself, so it can be used while the other tabs load.
class AnalyticsHubPerformance : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static inline const QStringList kTimePeriods {QStringLiteral("Daily"), QStringLiteral("Weekly"),
        QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Yearly")};
    static inline const QStringList kMetrics {QStringLiteral("Revenue"), QStringLiteral("Expenses"),
        QStringLiteral("Profit"), QStringLiteral("Cash Flow"), QStringLiteral("Inventory"),
        QStringLiteral("GST"), QStringLiteral("Bank Balance")};

    explicit AnalyticsHubPerformance(QWidget *parent = nullptr);

    void reload();
    void setRange(const QDate &from, const QDate &to);

signals:
    void loaded();

private:
    struct Load
    {
        VoucherFlowService::Totals totals;
        VoucherFlowService::Totals sales;
        RowList page;
    };

    VoucherFlowService::Filter filter() const;
    void loadPage(int offset);
    void pickRange();
    void show();
    void showTable();

    QComboBox *m_period;
    QComboBox *m_metric;
    QComboBox *m_kind;
    QPushButton *m_range;
    std::optional<QPair<QDate, QDate>> m_days;
    QVBoxLayout *m_chart;
    QVBoxLayout *m_kpis;
    QVBoxLayout *m_table;
    int m_generation = 0;
    int m_offset = 0;
    Load m_load;
};

} // namespace torvane
