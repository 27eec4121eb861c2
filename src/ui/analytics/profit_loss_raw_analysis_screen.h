#pragma once

#include "services/reports/profit_loss_analytics.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace torvane {

// The dark executive view of the profit and loss of the last twelve months, a page of its own
// without sidebar or header that its close button takes away. Loaded once when it opens; it
// writes nothing.
class ProfitLossRawAnalysisScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ProfitLossRawAnalysisScreen(QWidget *parent = nullptr);

    static void registerDestination();
    // The twelve months that end on `today`.
    static DateRange periodEndingOn(const QDate &today);

    bool isLoading() const { return m_loading; }
    const ProfitLossAnalytics &figures() const { return m_figures; }

signals:
    void loaded();

private:
    QWidget *header();
    QWidget *loadingView();
    void loadData();
    void showFigures();
    void startEntrance();

    ProfitLossAnalytics m_figures;
    bool m_loading = true;
    QStackedWidget *m_stack;
    QVBoxLayout *m_parts;
    QWidget *m_main;
    QVariantAnimation *m_rotate;
};

} // namespace torvane
