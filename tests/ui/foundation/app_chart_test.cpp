#include "ui/foundation/app_chart.h"

#include "ui/foundation/app_theme.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QLineSeries>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(AppChart, MoneyLabelsNameLakhsAndCrores)
{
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
    QCategoryAxis *axis = chart.setMoneyAxis(0, 920000);
    EXPECT_EQ(axis->categoriesLabels(),
        QStringList({"₹0", "₹2 L", "₹4 L", "₹6 L", "₹8 L", "₹10 L"}));
    EXPECT_EQ(sales->attachedAxes(), QList<QAbstractAxis *>({axis}));
    const QList<QColor> colors = AppTheme::getChartColors(&chart);
    EXPECT_EQ(months->color(), colors.at(0));
    EXPECT_EQ(forecast->color(), colors.at(1));

    auto *badge = chart.findChild<QLabel *>("chartSampleBadge");
    chart.show();
    EXPECT_FALSE(badge->isVisible());
    chart.markSample(forecast);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), "Sample");
    EXPECT_EQ(forecast->name(), "Forecast (Sample)");
    chart.markSample(forecast);
    EXPECT_EQ(forecast->name(), "Forecast (Sample)");
    QApplication::processEvents();
    chart.grab().save("/tmp/app_chart_sample.png");

    chart.setEmpty(true);
    EXPECT_TRUE(chart.findChild<QLabel *>("chartEmptyState")->isVisible());
    EXPECT_EQ(chart.findChild<QLabel *>("chartEmptyState")->text(), "No data for this period");
    chart.setEmpty(false);
    EXPECT_FALSE(chart.isEmpty());
}

} // namespace
} // namespace torvane
