#pragma once

#include "core/row.h"
#include "services/reports/profit_loss_statement.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace torvane {

class ProfitLossAnalyticsView;
class ProfitLossMainView;

// The profit-and-loss page, opened from the balance sheet: the statement ("Profit & Loss") or its
// analytics ("Advance View"), both from one load of the statement. A full page with its own back
// button. Group rows open the group's drill-down, the closing stock the stock movements. F5 and
// the refresh button reload; Escape closes; the other function keys say they do nothing here.
class BalancesheetProfitLoss : public QWidget
{
    Q_OBJECT

public:
    explicit BalancesheetProfitLoss(const Row &organization, QWidget *parent = nullptr);

    // Registered under "BalancesheetProfitLoss".
    static void registerDestination();

    bool isLoading() const { return m_loading; }
    bool isAdvancedView() const { return m_advanced; }
    void setAdvancedView(bool advanced);
    const ProfitLossStatement &statement() const { return m_statement; }
    ProfitLossMainView *mainView() const { return m_main; }
    ProfitLossAnalyticsView *analyticsView() const { return m_analytics; }
    void reload();

signals:
    void loaded();

private:
    QWidget *header();
    void registerKeys();
    void showLoading();
    void openGroup(const QString &group, const QString &parentGroup, const QString &title);
    void openPage(QWidget *page);
    QString periodLabel() const;

    Row m_organization;
    ProfitLossStatement m_statement;
    bool m_loading = true;
    bool m_advanced = false;
    // The advanced view takes a new statement when it next shows, not while hidden.
    bool m_analyticsBehind = true;
    int m_loadSerial = 0;
    QLabel *m_title;
    QLabel *m_subtitle;
    QPushButton *m_mainButton;
    QPushButton *m_advancedButton;
    QToolButton *m_refresh;
    QLabel *m_busy;
    QStackedWidget *m_views;
    ProfitLossMainView *m_main;
    ProfitLossAnalyticsView *m_analytics;
};

} // namespace torvane
