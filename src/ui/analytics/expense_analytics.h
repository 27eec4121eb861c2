#pragma once

#include "core/row.h"
#include "services/analytics/expense_analytics_service.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class Clock;
class ExpenseFilterPanel;
class WorkingScreenFrame;

// The organization's expenses in four views (Overview, Detailed, Predictive, Insights) under
// the filters and four summary cards. Every figure is summed by the store over the lines that
// pass the filters; in live mode the screen reloads every 30 seconds with the same filters. It
// writes nothing.
class ExpensesAnalytics : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kRefreshMs = 30'000;
    static inline const QStringList kViews {QStringLiteral("Overview"), QStringLiteral("Detailed"),
        QStringLiteral("Predictive"), QStringLiteral("Insights")};

    explicit ExpensesAnalytics(
        const Row &organization, Clock *clock = nullptr, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    ExpenseFilterPanel *filters() const { return m_filters; }
    bool isLoading() const { return m_loading; }
    bool isLive() const { return m_live; }
    const ExpenseAnalyticsService::Figures &figures() const { return m_figures; }
    QString view() const { return m_view; }
    void showView(const QString &view);

signals:
    void loaded();

private:
    struct Load
    {
        RowList accounts;
        ExpenseAnalyticsService::Figures figures;
        RowList entries;
    };

    QWidget *buildBody();
    QWidget *headerRow();
    QWidget *summaryCards();
    QWidget *summaryCard(const QString &name, const QString &glyph, const QString &title);
    void load();
    void loadPage(int offset);
    void tick();
    void setLive(bool live);
    void showFigures();
    void showViewArea();

    Row m_organization;
    Clock *m_clock;
    WorkingScreenFrame *m_frame;
    QStackedWidget *m_stack;
    ExpenseFilterPanel *m_filters;
    QPushButton *m_liveToggle;
    QList<QPushButton *> m_viewButtons;
    QVBoxLayout *m_viewArea;
    QWidget *m_cards = nullptr;
    bool m_loading = true;
    bool m_live = false;
    int m_generation = 0;
    QString m_view = QStringLiteral("Overview");
    RowList m_accounts;
    ExpenseAnalyticsService::Figures m_figures;
    RowList m_entries;
    int m_offset = 0;
};

} // namespace torvane
