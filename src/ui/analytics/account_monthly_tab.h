#pragma once

#include "services/analytics/account_analysis_figures.h"
#include "ui/analytics/analysis_tab_page.h"

namespace torvane {

// The second tab of the account analysis: debits and credits of the six newest months as bars,
// the monthly averages over every month, and one card per month, oldest first.
class AccountMonthlyTab : public AnalysisTabPage
{
    Q_OBJECT

public:
    explicit AccountMonthlyTab(QWidget *parent = nullptr);

    // The bars' axis ends a fifth above the largest drawn debit or credit, in thousands.
    static double axisTop(const QList<AccountAnalysisFigures::Month> &months);

protected:
    void build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark) override;

private:
    static QWidget *overviewChart(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *insights(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *monthCard(const AccountAnalysisFigures::Month &month, bool dark);
};

} // namespace torvane
