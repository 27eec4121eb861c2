#pragma once

#include "ui/analytics/analysis_tab_page.h"

namespace torvane {

// The fourth tab of the account analysis: the net movement of the twelve newest months, the
// trend figures beside it, the three judgement cards and the outlook the fixed rules give.
class AccountTrendsTab : public AnalysisTabPage
{
    Q_OBJECT

public:
    explicit AccountTrendsTab(QWidget *parent = nullptr);

protected:
    void build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark) override;

private:
    static QWidget *trendChart(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *trendInsights(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *performanceCards(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *outlook(const AccountAnalysisFigures &figures, bool dark);
};

} // namespace torvane
