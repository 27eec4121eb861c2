#pragma once

#include "core/row.h"
#include "services/reports/profit_loss_analytics.h"
#include "services/reports/profit_loss_details.h"

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class AnalyticsPeriodBar;
class WorkingScreenFrame;

// The profit and loss of the chosen period from the books: the key figures, the ten detail
// sections with their comparisons, the monthly revenue and profit, the breakdowns, the statement
// and the rule-based insights. Every change of period and "Refresh Data" reloads; only the load
// started last is shown. It writes nothing.
class ProfitLossAnalyticsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ProfitLossAnalyticsScreen(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    AnalyticsPeriodBar *periodBar() const { return m_period; }
    bool isLoading() const { return m_loading; }
    const ProfitLossAnalytics &figures() const { return m_figures; }
    void loadData();

signals:
    void loaded();

private:
    QWidget *buildBody();
    void showFigures();
    // The cards that need the figures alone: built for load `serial` (under the loading page)
    // while its details are still read, so the sections alone are left when they land.
    void showCards(int serial, const ProfitLossAnalytics &figures);
    // Empties the page down to the sections' frames, which the figures then fill.
    void startFigures();
    void addCards(const ProfitLossAnalytics &figures);
    // The sections of load `serial` from its lists before the dues are aged, while they are.
    void showEarlySections(
        int serial, const ProfitLossAnalytics &figures, const ProfitLossDetails &lists);
    // What load `serial` left to draw when it ended (`ok`: with a result).
    void finishFigures(int serial, bool ok);

    ProfitLossAnalytics m_figures;
    ProfitLossDetails m_details;
    bool m_loading = true;
    int m_loadSerial = 0;
    WorkingScreenFrame *m_frame;
    AnalyticsPeriodBar *m_period;
    QStackedWidget *m_stack;
    QWidget *m_content;
    QVBoxLayout *m_figureColumn;
    // The column of the page's figures, with the cards of load `m_cardsSerial` around the
    // sections, filled for load `m_sectionsSerial` from `m_earlyDetails`.
    QVBoxLayout *m_cards = nullptr;
    int m_cardsSerial = 0;
    QWidget *m_sections = nullptr;
    int m_sectionsSerial = 0;
    ProfitLossDetails m_earlyDetails;
};

} // namespace torvane
