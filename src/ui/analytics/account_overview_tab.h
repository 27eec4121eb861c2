#pragma once

#include "core/row.h"
#include "ui/analytics/analysis_tab_page.h"

#include <functional>

class QFrame;

namespace torvane {

// The first tab of the account analysis: the four summary cards, debits and credits of the six
// newest months, the health card and the five newest entries with the way to the statement.
class AccountOverviewTab : public AnalysisTabPage
{
    Q_OBJECT

public:
    explicit AccountOverviewTab(std::function<void()> onViewAll, QWidget *parent = nullptr);

    // "Apr 05, 2024"; a date that cannot be read is today.
    static QString activityDate(const QVariant &date);

protected:
    void build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark) override;

private:
    QWidget *metricCards(const AccountAnalysisFigures &figures, bool dark);
    QWidget *trendCard(const AccountAnalysisFigures &figures, bool dark);
    QWidget *healthCard(const AccountAnalysisFigures &figures, bool dark);
    QWidget *activityCard(const AccountAnalysisFigures &figures, bool dark);
    static QFrame *activityRow(const Row &row, bool dark);

    std::function<void()> m_onViewAll;
};

} // namespace torvane
