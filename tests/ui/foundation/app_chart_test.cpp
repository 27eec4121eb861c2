/*
 * Checks chart texts, axes, series and colours by building small charts and reading back the Qt
 * objects they hold. The first tests call the static label and tick functions directly; later ones
 * add series, then an axis, and compare what the axis carries with what was asked for. Tests that
 * depend on visibility or drawn text show the chart first, and those that depend on the look set
 * the application's style sheet first, since it is shared by the whole program.
 */
#include "ui/foundation/app_chart.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplineSeries>

#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(AppChart, MoneyLabelsNameLakhsAndCrores)
{
    // Grouped rupees run up to 99,999; from 100,000 the unit is L and from 10,000,000 it is Cr,
    // with at most two decimals and no trailing zeros. So 123456789 / 10000000 = 12.345..., shown
    // as 12.35. The minus sign goes before the rupee sign, and the unit is chosen by size without
    // the sign.
    const struct
    {
        double amount;
        const char *label;
    } cases[] = {
        {0, "₹0"},
        {500, "₹500"},
        {75000, "₹75,000"},
        {99999, "₹99,999"},
        {100000, "₹1 L"},
        {250000, "₹2.5 L"},
        {9950000, "₹99.5 L"},
        {10000000, "₹1 Cr"},
        {123456789, "₹12.35 Cr"},
        {-150000, "-₹1.5 L"},
        {-40000, "-₹40,000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppChart::moneyLabel(c.amount), QString::fromUtf8(c.label)) << c.amount;
}

TEST(AppChart, MoneyTicksAreRoundStepsCoveringTheFigures)
{
    // Ticks are evenly spaced and reach outward past both figures: -30000 to 90000 with a step of
    // 25000 starts at -50000 and ends at 100000. Equal figures of zero still give two ticks, so
    // the axis keeps a span.
    const struct
    {
        double low;
        double high;
        QList<double> ticks;
    } cases[] = {
        {0, 920000, {0, 200000, 400000, 600000, 800000, 1000000}},
        {-30000, 90000, {-50000, -25000, 0, 25000, 50000, 75000, 100000}},
        {0, 45000000, {0, 10000000, 20000000, 30000000, 40000000, 50000000}},
        {0, 0, {0, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppChart::moneyTicks(c.low, c.high), c.ticks) << c.low << " " << c.high;
}

TEST(AppChart, ShowsTheBooksFiguresInThemeColoursAndMarksASampleSeries)
{
    AppChart chart;
    chart.resize(640, 360);
    auto *sales = new QBarSeries;
    auto *months = new QBarSet("Sales");
    *months << 125000 << 480000 << 920000;
    sales->append(months);
    chart.addSeries(sales);
    auto *forecast = new QLineSeries;
    forecast->setName("Forecast");
    forecast->append({{0, 300000}, {1, 550000}, {2, 700000}});
    chart.addSeries(forecast);
    // The labels are the ticks for 0 to 920000, a step of 200000 up to 1000000, written as money.
    QCategoryAxis *axis = chart.setMoneyAxis(0, 920000);
    EXPECT_EQ(
        axis->categoriesLabels(), QStringList({"₹0", "₹2 L", "₹4 L", "₹6 L", "₹8 L", "₹10 L"}));
    EXPECT_EQ(sales->attachedAxes(), QList<QAbstractAxis *>({axis}));
    // Colours go out in the order of adding: the bar set takes the first and the line the second.
    const QList<QColor> colors = AppTheme::getChartColors(&chart);
    EXPECT_EQ(months->color(), colors.at(0));
    EXPECT_EQ(forecast->color(), colors.at(1));

    auto *badge = chart.findChild<QLabel *>("chartSampleBadge");
    // A child of a window that is not shown reports itself invisible, so without this the hidden
    // badge would prove nothing and the marked one would fail.
    chart.show();
    EXPECT_FALSE(badge->isVisible());
    chart.markSample(forecast);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), "Sample");
    EXPECT_EQ(forecast->name(), "Forecast (Sample)");
    // Marking the same series twice must not add the suffix twice.
    chart.markSample(forecast);
    EXPECT_EQ(forecast->name(), "Forecast (Sample)");

    chart.setEmpty(true);
    EXPECT_TRUE(chart.findChild<QLabel *>("chartEmptyState")->isVisible());
    EXPECT_EQ(chart.findChild<QLabel *>("chartEmptyState")->text(), "No data for this period");
    chart.setEmpty(false);
    EXPECT_FALSE(chart.isEmpty());
}

TEST(AppChart, ThousandsAxesCutToWholeThousandsAndStopAtAGivenTop)
{
    // Values are already in thousands and are cut towards zero: 12.7 gives 12, -2.5 gives -2, and
    // -0.4 gives 0 without a sign. Here the minus follows the rupee sign, unlike in moneyLabel.
    for (const auto &[value, label] :
        {std::pair {12.7, "₹12K"}, {-2.5, "₹-2K"}, {-0.4, "₹0K"}, {48.0, "₹48K"}})
        EXPECT_EQ(AppChart::thousandsLabel(value), QString::fromUtf8(label)) << value;

    const struct
    {
        double low, high;
        // With a top of 48 the axis ends there, though its last label is 40. Without one it ends
        // on a round tick, here 20. A top of 0 over no range gives way to an axis from 0 to 10.
        std::optional<double> top;
        QStringList labels;
        double max;
    } cases[] = {
        {0, 48, 48, {"₹0K", "₹10K", "₹20K", "₹30K", "₹40K"}, 48},
        {-5, 20, std::nullopt, {"₹-5K", "₹0K", "₹5K", "₹10K", "₹15K", "₹20K"}, 20},
        {0, 0, 0, {"₹0K", "₹2K", "₹4K", "₹6K", "₹8K", "₹10K"}, 10}, // nothing to draw
    };
    for (const auto &c : cases) {
        AppChart chart;
        chart.addCurve({c.low, c.high}, AppTheme::Role::Link, {});
        QCategoryAxis *axis = chart.setThousandsAxis(c.low, c.high, c.top);
        EXPECT_EQ(axis->categoriesLabels(), c.labels) << c.high;
        EXPECT_DOUBLE_EQ(axis->max(), c.max) << c.high;
    }
}

// The texts the chart draws, as a user reads them.
QStringList drawnTexts(AppChart &chart)
{
    QStringList texts;
    for (QGraphicsItem *item : chart.findChild<QChartView *>()->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
    return texts;
}

TEST(AppChart, AxesDrawEveryLabelWhole)
{
    AppStyleSheet::apply(false);
    // Each entry puts one kind of axis on the chart it is given and returns it, so one loop can
    // check them all.
    const std::function<QCategoryAxis *(AppChart &)> axes[] = {
        [](AppChart &c) { return c.setCompactMoneyAxis(0, 25'000'000); },
        [](AppChart &c) { return c.setMoneyAxis(0, 25'000'000); },
        [](AppChart &c) { return c.setThousandsAxis(0, 48); },
        [](AppChart &c) {
            return c.setPointLabels({"Apr 24", "May 24", "Jun 24"});
        },
    };
    for (const auto &make : axes) {
        AppChart chart;
        chart.resize(640, 200);
        chart.addCurve({8'000'000, 18'000'000, 25'000'000}, AppTheme::Role::Link, {});
        const QStringList labels = make(chart)->categoriesLabels();
        chart.show();
        // Layout and drawing wait for the event loop; the scene's texts are read only after it has
        // run.
        QApplication::processEvents();
        const QStringList drawn = drawnTexts(chart);
        // A label shortened to fit would have a different plain text in the scene from its
        // category on the axis, and so would not be found.
        for (const QString &label : labels)
            EXPECT_TRUE(drawn.contains(label))
                << label.toStdString() << " among " << drawn.join(" | ").toStdString();
    }
}

TEST(AppChart, CurvesNameEachPointAndAnEmptyDoughnutIsABareRing)
{
    AppChart chart;
    // Only the values are given; each point's x is its index, which is what lets the labels below
    // line up with the points.
    QSplineSeries *curve = chart.addCurve({1.5, -2.5}, AppTheme::Role::Series5, {.area = true});
    QCategoryAxis *months = chart.setPointLabels({"Apr 24", "May 24"});
    EXPECT_EQ(curve->points(), QList<QPointF>({{0, 1.5}, {1, -2.5}}));
    EXPECT_EQ(months->categoriesLabels(), QStringList({"Apr 24", "May 24"}));
    EXPECT_EQ(curve->attachedAxes(), QList<QAbstractAxis *>({months}));
    // A step of 3 keeps indexes 0, 3 and 6 of the seven. Each label stays at its own index, so "d"
    // ends at 3, and the axis runs half a step past the last index, to 6.5.
    QCategoryAxis *thirds = chart.setPointLabels({"a", "b", "c", "d", "e", "f", "g"}, 3);
    EXPECT_EQ(thirds->categoriesLabels(), QStringList({"a", "d", "g"}));
    EXPECT_DOUBLE_EQ(thirds->endValue("d"), 3);
    EXPECT_DOUBLE_EQ(thirds->max(), 6.5);

    AppChart shares;
    QPieSeries *pie = shares.addDoughnut(
        {{3000, AppTheme::Role::Positive, "75.0%"}, {1000, AppTheme::Role::Link, "25.0%"}}, 0.4);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices().at(0)->label(), "75.0%");
    EXPECT_EQ(pie->slices().at(0)->color(), AppTheme::color(AppTheme::Role::Positive, &shares));
    EXPECT_DOUBLE_EQ(pie->holeSize(), 0.4);

    AppChart nothing;
    // Figures that add up to zero have no shares to draw, so two entries become one slice without
    // a label.
    QPieSeries *ring = nothing.addDoughnut(
        {{0, AppTheme::Role::Positive, ""}, {0, AppTheme::Role::Link, ""}}, 0.4);
    ASSERT_EQ(ring->count(), 1);
    EXPECT_FALSE(ring->slices().at(0)->isLabelVisible());
}

// A chart open when the user switches between light and dark draws its series, bars, slices and
// texts in the new look's values of their roles, without being built again.
TEST(AppChart, WhatItDrawsTakesTheNewLooksColoursWhenTheLookTurns)
{
    using Role = AppTheme::Role;
    // Building in the light look makes the first pass of the loop below, which is dark, a real
    // change.
    AppStyleSheet::apply(false);
    AppChart chart;
    auto *line = new QLineSeries;
    line->append({{0, 1}, {1, 2}});
    chart.addSeries(line);
    QSplineSeries *curve = chart.addCurve({1, 3}, Role::Positive, {.dots = true, .area = true});
    QBarSeries *bars = chart.addGroupedBars({{"Cash in", Role::Negative}}, {{4, 5}});
    auto *stacked = new QBarSeries;
    stacked->append(new QBarSet("Findings"));
    chart.addSeries(stacked);
    // Adding the series gives the set a colour by its turn; painting it afterwards puts the role's
    // rising gradient in place of that.
    chart.paint(stacked->barSets().at(0), Role::Warning, AppChart::BarFill::Rising);
    QPieSeries *ring = chart.addDoughnut({{1, Role::Indigo, "Sales"}}, 0.4);
    QCategoryAxis *axis = chart.setMoneyAxis(0, 100);

    struct Case
    {
        const char *what;
        // Reads the colour from the live object at each check, so a value kept from before the
        // switch cannot pass.
        std::function<QColor()> drawn;
        Role role;
    } cases[] = {
        {"a series in its turn", [&] { return line->color(); }, AppTheme::chartRoles().at(0)},
        {"a curve's line", [&] { return curve->pen().color(); }, Role::Positive},
        {"a set of bars", [&] { return bars->barSets().at(0)->color(); }, Role::Negative},
        {"a rising bar's top",
            [&] { return stacked->barSets().at(0)->brush().gradient()->stops().last().second; },
            Role::Warning},
        {"a slice", [&] { return ring->slices().at(0)->color(); }, Role::Indigo},
        {"an axis's labels", [&] { return axis->labelsColor(); }, Role::MutedText},
        {"the background", [&] { return chart.chart()->backgroundBrush().color(); }, Role::Card},
    };
    // Dark comes first and light second, so both passes turn the look and the way back is covered
    // too.
    for (bool dark : {true, false}) {
        AppStyleSheet::apply(dark);
        for (const Case &c : cases)
            EXPECT_EQ(c.drawn(), AppTheme::color(c.role, dark))
                << c.what << (dark ? " in the dark look" : " in the light look");
    }
}

} // namespace
} // namespace torvane
