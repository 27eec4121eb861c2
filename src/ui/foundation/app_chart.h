#pragma once

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QPieSeries;
class QPieSlice;
class QSplineSeries;
class QStackedLayout;
class QXYSeries;

namespace torvane {

// The frame of every chart the application draws: the look's colours for the background, texts,
// grid and series (AppTheme), each named by its role and drawn again when the look turns between
// light and dark, a money axis in Indian grouping that names lakhs and crores, a line
// shown in place of the chart while it has nothing to draw, and a "Sample" badge on a chart with
// a series the books cannot give, so such figures are never taken for the organization's own.
//
//   auto *chart = new AppChart(this);
//   auto *sales = new QLineSeries; // filled from a service's monthly totals
//   chart->addSeries(sales);
//   chart->setMoneyAxis(0, highestMonth);
//   chart->setEmpty(months.isEmpty());
//   chart->markSample(forecastSeries); // "(Sample)" in the legend and the badge
//
// Charts in thousands of rupees with each point named by its own month:
//
//   chart->addCurve(netsInThousands, AppTheme::Role::Series2, {.width = 4, .dots = true,
//       .area = true});
//   chart->setThousandsAxis(lowest, highest);   // "₹-5K" … "₹20K"
//   chart->setPointLabels({"Mar 24", "Apr 24"}); // x = 0, 1, …
class AppChart : public QWidget
{
    Q_OBJECT

public:
    explicit AppChart(QWidget *parent = nullptr);

    QChart *chart() const { return m_chart; }
    QChartView *view() const { return m_view; }

    // Adds the series in the next colour of the theme's chart colours.
    void addSeries(QAbstractSeries *series);
    // Draws a series of this chart in `role` rather than in its colour in turn: a line keeps its
    // pen's width, an area is edged in the role over a fill of it at `fill` (0 to 1).
    void paint(QXYSeries *series, AppTheme::Role role);
    void paint(QAreaSeries *area, AppTheme::Role role, double fill);
    // A bar set drawn solid, or rising: the role fading towards the foot of each bar.
    enum class BarFill { Solid, Rising };
    void paint(QBarSet *set, AppTheme::Role role, BarFill fill = BarFill::Solid);
    void paint(QPieSlice *slice, AppTheme::Role role);
    // Draws the texts and grid faded white over no background, for a chart on a panel that is
    // dark in both looks.
    void keepOnDarkPanel();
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

    struct CurveLook
    {
        int width = 3;
        bool dots = false; // a white dot ringed in the curve's colour on every point
        bool area = false; // the area below filled with the colour, fading downwards
    };
    // A smooth curve through `values` at x = 0, 1, …
    QSplineSeries *addCurve(const QList<double> &values, AppTheme::Role role, CurveLook look);
    // Bars in groups at x = 0, 1, …: one set per name, `values[set][group]`.
    QBarSeries *addGroupedBars(
        const QList<QPair<QString, AppTheme::Role>> &sets, const QList<QList<double>> &values);
    // A ring of slices round a hole (a share of the radius), each labelled with its text: white
    // on its slice, or outside the ring in the text's colour. With
    // nothing to share out the ring is drawn empty, with no slices to label.
    struct Slice
    {
        double value;
        AppTheme::Role role;
        QString label;
    };
    enum class SliceLabels { Inside, Outside };
    QPieSeries *addDoughnut(
        const QList<Slice> &slices, double hole, SliceLabels labels = SliceLabels::Inside);
    // A value axis at the left in thousands of rupees ("₹12K") on round steps covering `low` to
    // `high`; it ends at `top` when one is given. A flat series gets an axis of ₹0K to ₹10K.
    QCategoryAxis *setThousandsAxis(
        double low, double high, std::optional<double> top = std::nullopt);
    // A value axis at the left on round steps covering `low` to `high`, labelled in the short
    // compact notation ("₹15K", "₹1.2M"); a flat range gets an axis of ₹0 to ₹1K.
    QCategoryAxis *setCompactMoneyAxis(double low, double high);
    // Names the points x = 0, 1, … along the bottom; with `every` above 1 only every that many
    // points from the first (x = 0, every, 2 × every, …), so a long run of days stays readable.
    QCategoryAxis *setPointLabels(const QStringList &labels, int every = 1);
    // Names the bar groups along the bottom.
    QBarCategoryAxis *setBarLabels(const QStringList &labels);
    // "₹12K" for 12.7 and "₹-2K" for -2.5: thousands cut to a whole number.
    static QString thousandsLabel(double thousands);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();
    // Runs `paint` now and again each time the chart's look turns, while `target` lives.
    void follow(QObject *target, std::function<void()> paint);
    void colourSeries(QAbstractSeries *series, int turn);
    void placeBadge();
    void replaceAxis(QAbstractAxis *axis, Qt::Alignment alignment);

    struct Painting
    {
        QPointer<QObject> target;
        std::function<void()> paint;
    };

    QChart *m_chart;
    QChartView *m_view;
    QStackedLayout *m_stack;
    QLabel *m_empty;
    QLabel *m_badge;
    QList<Painting> m_paintings;
    bool m_dark = false;
    bool m_onDarkPanel = false;
};

} // namespace torvane
