#pragma once

#include "ui/foundation/app_theme.h"

#include <QWidget>

class QCategoryAxis;
class QHBoxLayout;

namespace torvane {

class AccountAnalysisFigures;
class AppChart;

// Below the tabs of the account analysis, also while it loads: the net flow of the twelve newest
// months beside the judgements of the account and the recommendation the fixed rules give.
class AccountInsightsSection : public QWidget
{
    Q_OBJECT

public:
    explicit AccountInsightsSection(QWidget *parent = nullptr);

    void setFigures(const AccountAnalysisFigures &figures, bool dark);

    // The nets of the twelve newest months on `chart` in thousands, each point named by its
    // month, or `emptyText` without months; returns the value axis, none without months.
    static QCategoryAxis *drawNets(AppChart *chart, const AccountAnalysisFigures &figures,
        AppTheme::Role color, const QString &emptyText);

private:
    static QWidget *flowCard(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *insightsPanel(const AccountAnalysisFigures &figures, bool dark);

    QHBoxLayout *m_row;
};

} // namespace torvane
