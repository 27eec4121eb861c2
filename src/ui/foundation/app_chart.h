#pragma once

#include <QList>
#include <QWidget>

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QStackedLayout;

namespace torvane {

// The frame of every chart the application draws: the look's colours for the background, texts,
// grid and series (AppTheme), a money axis in Indian grouping that names lakhs and crores, a line
// shown in place of the chart while it has nothing to draw, and a "Sample" badge on a chart with
// a series the books cannot give, so such figures are never taken for the organization's own.
//
//   auto *chart = new AppChart(this);
//   auto *sales = new QLineSeries; // filled from a service's monthly totals
//   chart->addSeries(sales);
//   chart->setMoneyAxis(0, highestMonth);
//   chart->setEmpty(months.isEmpty());
//   chart->markSample(forecastSeries); // "(Sample)" in the legend and the badge
class AppChart : public QWidget
{
    Q_OBJECT

public:
    explicit AppChart(QWidget *parent = nullptr);

    QChart *chart() const { return m_chart; }
    QChartView *view() const { return m_view; }

    // Adds the series in the next colour of the theme's chart colours.
    void addSeries(QAbstractSeries *series);
    // A value axis at the left, attached to every series, from `low` to `high` widened to round
    // steps, labelled like "₹2.5 L".
    QCategoryAxis *setMoneyAxis(double low, double high);
    void setEmpty(bool empty, const QString &text = QStringLiteral("No data for this period"));
    bool isEmpty() const;
    void markSample(QAbstractSeries *series);
    bool isSample() const;

    // "₹75,000", "₹2.5 L", "₹1.25 Cr", "-₹40,000": whole rupees below a lakh, two decimals at
    // most in lakhs and crores.
    static QString moneyLabel(double amount);
    // Round values from at or below `low` to at or above `high`, about `count` of them.
    static QList<double> moneyTicks(double low, double high, int count = 6);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();
    void colourSeries(QAbstractSeries *series, const QColor &color);
    void placeBadge();

    QChart *m_chart;
    QChartView *m_view;
    QStackedLayout *m_stack;
    QLabel *m_empty;
    QLabel *m_badge;
};

} // namespace torvane
