#pragma once

#include "core/date_range.h"
#include "services/reports/day_book_figures.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace torvane {

class LazyPage;

class DayBookChartView;
class DayBookWidgetsView;

// The day book: today's purchases, sales, expenses, cost of goods and profit ("Widgets") and the
// week's receipts and payments with the day's share of sales, purchases and expenses ("Chart
// Flow"), all from the books, loaded once when the screen opens. It has a title bar of its own
// instead of the sidebar and header. The range selector keeps the chosen range only: the figures
// stay today's, and the screen says so.
class BookReportScreen : public QWidget
{
    Q_OBJECT

public:
    explicit BookReportScreen(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isWidgetView() const { return m_widgetView; }
    void setWidgetView(bool widgets);
    const std::optional<DateRange> &selectedDateRange() const { return m_range; }
    QString selectedPeriod() const { return m_period; }
    const DayBookFigures &figures() const { return m_figures; }
    DayBookWidgetsView *widgetsView() const { return m_widgets; }
    // The chart view, made now if it has not shown yet.
    DayBookChartView *chartView();

    void selectDateRange();
    void showFilterOptions();

signals:
    void loaded();

private:
    QWidget *titleBar();
    QWidget *rangeSelector();
    QWidget *viewSwitch();
    void loadData();
    void refreshRange();
    DayBookChartView *makeCharts();
    void showCharts();

    std::optional<DateRange> m_range;
    QString m_period = QStringLiteral("Weekly");
    bool m_widgetView = true;
    bool m_loading = true;
    DayBookFigures m_figures;
    QLabel *m_rangeLabel = nullptr;
    QLabel *m_dayLabel = nullptr;
    QPushButton *m_widgetsButton = nullptr;
    QPushButton *m_chartButton = nullptr;
    QStackedWidget *m_views;
    DayBookWidgetsView *m_widgets;
    LazyPage *m_chartPage;
    DayBookChartView *m_charts = nullptr;
};

} // namespace torvane
