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
// It opens on every voucher, from the figures the hub reads for itself, and loads by itself
// once a filter is chosen.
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
    // Every voucher's totals by kind, the sales' day totals and the newest page, unless a load
    // of its own has landed or a filter has been chosen.
    void showUnfiltered(const VoucherFlowService::Totals &totals,
        const VoucherFlowService::Totals &sales, const RowList &page);

signals:
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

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
    void showChart();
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
    bool m_landed = false;
    bool m_chartPending = false;
    int m_offset = 0;
    Load m_load;
};

} // namespace torvane
