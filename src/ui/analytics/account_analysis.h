#pragma once

#include "core/row.h"
#include "services/analytics/account_analysis_figures.h"

#include <QList>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace torvane {

class AccountInsightsSection;
class AccountMonthlyTab;
class AccountOverviewTab;
class AccountTrendsTab;
class AccountVoucherTab;
class WorkingScreenFrame;

// One ledger account in depth: its figures in the four tabs Overview, Monthly, Vouchers and
// Trends, and below them its net flow and the judgements of the fixed rules. Loaded once when
// it opens; it writes nothing.
//
//   DestinationArgs args;
//   args.organization = organization;
//   args.accountName = "Cash";
//   navigator->push(DestinationRegistry::build("AccountAnalysis", "Cash", args));
class AccountAnalysis : public QWidget
{
    Q_OBJECT

public:
    AccountAnalysis(const Row &organization, const QString &accountName, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    QTabBar *tabBar() const { return m_tabBar; }
    bool isLoading() const { return m_loading; }
    const AccountAnalysisFigures &figures() const { return m_figures; }

signals:
    void loaded();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *headerCard();
    QWidget *controlPanel();
    QWidget *dashboard();
    QWidget *loadingView();
    void loadAnalysisData();
    void showFigures();
    // Shows a tab, built from the figures when it has not been since they or the look changed.
    void showTab(int index);
    void applyLook();
    void startEntryAnimation(QWidget *content);
    void openStatement();

    Row m_organization;
    QString m_accountName;
    AccountAnalysisFigures m_figures;
    bool m_loading = true;
    bool m_restylePending = false;
    bool m_dark = false;
    WorkingScreenFrame *m_frame;
    QWidget *m_body;
    QTabBar *m_tabBar;
    QStackedWidget *m_dashboard;
    QStackedWidget *m_tabs;
    AccountOverviewTab *m_overview;
    AccountMonthlyTab *m_monthly;
    AccountVoucherTab *m_vouchers;
    AccountTrendsTab *m_trends;
    AccountInsightsSection *m_insights;
    QList<bool> m_tabBuilt;
};

} // namespace torvane
