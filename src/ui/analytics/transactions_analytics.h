#pragma once

#include "core/row.h"
#include "services/analytics/voucher_flow_service.h"
#include "ui/foundation/app_theme.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class WorkingScreenFrame;

// Sales, purchases, payments, receipts and journals as one flow: the period's inflow, outflow,
// net and average against the period before, its kinds and top accounts, and under the kind,
// account and amount filters the day totals as a chart and the vouchers a page at a time,
// newest first. Every figure is summed by the store; the screen writes nothing.
class TransactionsAnalytics : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    static inline const QStringList kTimeframes {QStringLiteral("Today"),
        QStringLiteral("This Week"), QStringLiteral("This Month"), QStringLiteral("This Quarter"),
        QStringLiteral("This Year"), QStringLiteral("Custom")};

    explicit TransactionsAnalytics(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    bool isLoading() const { return m_loading; }
    const VoucherFlowService::Totals &periodTotals() const { return m_period; }
    const VoucherFlowService::Totals &filteredTotals() const { return m_filtered; }
    // The days of the chosen timeframe or picked range; none for all time.
    std::optional<QPair<QDate, QDate>> period() const;
    void setCustomRange(const QDate &from, const QDate &to);
    void setToday(const QDate &today) { m_today = today; }

signals:
    void loaded();

private:
    struct Load
    {
        VoucherFlowService::Totals period;
        VoucherFlowService::Totals before;
        VoucherFlowService::Totals filtered;
        RowList page;
        RowList recent;
    };

    QWidget *buildBody();
    QWidget *pageHeader();
    QWidget *filtersCard();
    QWidget *chartsCard();
    QComboBox *dropDown(const QString &name, const QStringList &options);
    VoucherFlowService::Filter filter() const;
    void load();
    void loadPage(int offset);
    void resetFilters();
    void pickRange();
    void show();
    void showChart();
    void showTable();
    QWidget *kpiCard(const QString &name, const QString &title, double value, double before,
        AppTheme::Role color);

    Row m_organization;
    WorkingScreenFrame *m_frame;
    QStackedWidget *m_stack;
    QDate m_today = QDate::currentDate();
    std::optional<QPair<QDate, QDate>> m_custom;
    QComboBox *m_timeframe;
    QComboBox *m_kind;
    QComboBox *m_account;
    QPushButton *m_rangeButton;
    QPushButton *m_advanced;
    QFrame *m_amountPanel;
    QSlider *m_low;
    QSlider *m_high;
    QLabel *m_amountText;
    QList<QPushButton *> m_chartButtons;
    int m_chartKind = 0;
    QVBoxLayout *m_headerStats;
    QVBoxLayout *m_kpis;
    QVBoxLayout *m_chartArea;
    QVBoxLayout *m_detail;
    bool m_loading = true;
    int m_generation = 0;
    int m_offset = 0;
    VoucherFlowService::Totals m_period;
    VoucherFlowService::Totals m_before;
    VoucherFlowService::Totals m_filtered;
    RowList m_page;
    RowList m_recent;
};

} // namespace torvane
