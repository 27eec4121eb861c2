#pragma once

#include "core/row.h"
#include "services/analytics/cash_analytics_service.h"

#include "ui/foundation/app_theme.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class AnalyticsPeriodBar;
class WorkingScreenFrame;

// The cash of the organization over a period: net flow, cash received and paid out, the months'
// bars, the in/out efficiency, the cash accounts with their balances and the newest cash lines,
// all from the books. Loads when it opens and on every change of period; only the latest load
// started is shown.
class CashAnalytics : public QWidget
{
    Q_OBJECT

public:
    explicit CashAnalytics(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    void reload();
    bool isLoading() const { return m_loading; }
    const CashAnalyticsFigures &figures() const { return m_figures; }
    WorkingScreenFrame *frame() const { return m_frame; }
    AnalyticsPeriodBar *periodBar() const { return m_periodBar; }

    // The account's colour, the same for the same name.
    static AppTheme::Role colorForAccount(const QString &name);

signals:
    void loaded();

private:
    QWidget *buildBody();
    void show(const CashAnalyticsFigures &figures);
    void rebuildCards();
    QWidget *overviewCard();
    QWidget *flowCard(bool in);
    QWidget *chartCard();
    QWidget *performanceCard();
    QWidget *accountsCard();
    QWidget *recentCard();

    Row m_organization;
    CashAnalyticsFigures m_figures;
    bool m_loading = true;
    int m_loadSerial = 0;
    WorkingScreenFrame *m_frame;
    AnalyticsPeriodBar *m_periodBar;
    QStackedWidget *m_stack;
    QVBoxLayout *m_cards;
};

} // namespace torvane
