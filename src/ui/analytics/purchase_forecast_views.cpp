/*
 * Turns ready-made purchase figures into forecast cards, charts and a table, formatting and
 * colouring the numbers without computing the forecasts. The forecasting view stacks the card
 * panel over two charts and the inventory table, and the panel can also be built by itself. The
 * panel looks first at whether any purchases are chosen and shows either waiting cards or cards
 * filled from the figures. Every builder returns a new widget without a parent, so the caller has
 * to place it in a layout or own it. No state is shared between calls, and a change in the figures
 * shows only after building again.
 */
#include "ui/analytics/purchase_forecast_views.h"

#include "core/number_text.h"
#include "services/analytics/purchase_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QBarSet>
#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Makes the empty frame that the cards start from. The column layout is installed on the frame
// here, and addLine later finds it through card->layout(), so a frame made another way needs a
// layout before lines are added to it.
QFrame *forecastCard(const QString &objectName, AppTheme::Role color)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", "forecastCard");
    AnalysisStyle::paint(card, "tint", color);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    return card;
}

// Appends a label below the lines already on the card, so the order of calls is the order on
// screen. The label is returned so that a caller can colour it further, as the growth chip and the
// risk level do.
QLabel *addLine(QFrame *card, const QString &text, const QString &objectName, const char *look)
{
    QLabel *label = AnalysisStyle::lookLabel(text, objectName, look);
    label->setWordWrap(true);
    card->layout()->addWidget(label);
    return label;
}

// Look names shared by the cards and the table; they are handed to lookLabel and are not shown as
// text.
const char *const kTitle = "strong";
const char *const kBig = "analysisValue";
const char *const kSmall = "analysisLabel";

// Gives the first day of the month after today, and the year rolls over with it: 15 December 2024
// becomes 1 January 2025. Callers read only the month and year.
QDate nextMonth(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addMonths(1);
}

} // namespace

// Takes the place of a forecast card while there are no chosen purchases. It carries the same
// object name as the card it stands for, and its own labels add a suffix: "seasonalCard" gives
// "seasonalCardTitle" and "seasonalCardEmpty". Once loading is done the note is final; before that
// a bar shows that purchases are still expected.
QWidget *PurchaseForecastViews::waitingCard(
    const QString &objectName, const QString &title, bool loaded)
{
    QFrame *card = forecastCard(objectName, AnalysisStyle::grey());
    addLine(card, title, objectName + QStringLiteral("Title"), kTitle);
    if (loaded) {
        addLine(card, QStringLiteral("No purchases to forecast from"),
            objectName + QStringLiteral("Empty"), kSmall);
        return card;
    }
    auto *busy = new QProgressBar;
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedHeight(6);
    card->layout()->addWidget(busy);
    return card;
}

// Lays the cards out in one row with equal stretch: three while waiting, and three or four once
// there are purchases, depending on whether a vendor risk is present.
QWidget *PurchaseForecastViews::panel(
    const PurchaseAnalyticsFigures &figures, bool loaded, const QDate &today, bool dark)
{
    auto *card = new AnalysisCard("forecastPanel", "🔮", "AI-Powered Purchase Predictions",
        {.dark = dark, .tile = AnalysisStyle::purple(), .caption = kRulesCaption});
    auto *cards = new QHBoxLayout;
    cards->setSpacing(16);
    // This test, not `loaded`, decides between waiting and filled cards; `loaded` only picks what
    // a waiting card says. The vendor risk has no waiting card.
    if (figures.chosen.isEmpty()) {
        cards->addWidget(waitingCard("predictionCard", "Next Month Prediction", loaded), 1);
        cards->addWidget(waitingCard("seasonalCard", "Seasonal Trends", loaded), 1);
        cards->addWidget(waitingCard("inventoryCard", "Inventory Needs", loaded), 1);
    } else {
        cards->addWidget(predictionCard(figures, today), 1);
        cards->addWidget(seasonalCard(figures), 1);
        cards->addWidget(inventoryCard(figures, today), 1);
        // vendorRiskCard dereferences the risk without checking it, so this test has to stay in
        // front of the call.
        if (figures.vendorRisk)
            cards->addWidget(vendorRiskCard(figures), 1);
    }
    card->body()->addLayout(cards);
    return card;
}

QWidget *PurchaseForecastViews::predictionCard(
    const PurchaseAnalyticsFigures &figures, const QDate &today)
{
    const auto &p = figures.prediction;
    // The trend colours only the growth chip further down; the card itself keeps its blue tint. A
    // trend other than the two named here falls back to blue.
    const AppTheme::Role color = p.trend == QLatin1String("increasing") ? AnalysisStyle::green()
        : p.trend == QLatin1String("decreasing")                        ? AnalysisStyle::red()
                                                                        : AnalysisStyle::blue();
    QFrame *card = forecastCard("predictionCard", AnalysisStyle::blue());
    const QDate month = nextMonth(today);
    addLine(card,
        QStringLiteral("%1 %2 Forecast")
            .arg(MLPurchasePredictor::monthName(month.month()))
            .arg(month.year()),
        "predictionMonth", kTitle);
    addLine(card, NumberText::fixedRupees(p.predictedAmount), "predictionAmount", kBig);
    addLine(card, QStringLiteral("Predicted Purchase Amount"), {}, kSmall);
    // The plus sign is put in by hand for zero and above, so a rate of 12.5 reads "+12.5%". A
    // negative rate gets no prefix here and relies on the sign of the number itself.
    AnalysisStyle::chip(addLine(card,
                            (p.growthRate >= 0 ? QStringLiteral("+") : QString())
                                + NumberText::fixed(p.growthRate, 1) + QStringLiteral("%"),
                            "predictionGrowth", "growthBadge"),
        color);
    // Confidence is kept as a fraction, so it is scaled for display: 0.85 reads "85% accuracy".
    addLine(card, NumberText::fixed(p.confidence * 100, 0) + QStringLiteral("% accuracy"),
        "predictionConfidence", kSmall);
    return card;
}

// Peak and low are month numbers counted from 1, as monthName is also given elsewhere. The
// variation is already a percentage and is printed unscaled, unlike the confidence and the risk
// score.
QWidget *PurchaseForecastViews::seasonalCard(const PurchaseAnalyticsFigures &figures)
{
    const auto &s = figures.seasonal;
    QFrame *card = forecastCard("seasonalCard", AnalysisStyle::orange());
    addLine(card, QStringLiteral("Seasonal Pattern"), {}, kTitle);
    addLine(card, QStringLiteral("Peak: ") + MLPurchasePredictor::monthName(s.peakMonth),
        "seasonalPeak", kBig);
    addLine(card, QStringLiteral("Low: ") + MLPurchasePredictor::monthName(s.lowMonth),
        "seasonalLow", kSmall);
    addLine(card, NumberText::fixed(s.variation, 1) + QStringLiteral("% variation"),
        "seasonalVariation", kSmall);
    return card;
}

QWidget *PurchaseForecastViews::inventoryCard(
    const PurchaseAnalyticsFigures &figures, const QDate &today)
{
    const auto &i = figures.inventory;
    QFrame *card = forecastCard("inventoryCard", AnalysisStyle::green());
    addLine(card,
        MLPurchasePredictor::monthName(nextMonth(today).month())
            + QStringLiteral(" Inventory Need"),
        "inventoryMonth", kTitle);
    // Counts all predicted products, while the inventory table lists ten at most, so the two can
    // differ.
    addLine(card, QStringLiteral("%1 Products").arg(i.products.size()), "inventoryProducts", kBig);
    addLine(card, QStringLiteral("Predicted Stock Value"), {}, kSmall);
    addLine(
        card, NumberText::fixedRupees(i.predictedStockValue), "inventoryValue", "analysisTitle");
    return card;
}

// Requires figures.vendorRisk to be set; panel() checks that before calling.
QWidget *PurchaseForecastViews::vendorRiskCard(const PurchaseAnalyticsFigures &figures)
{
    const auto &r = *figures.vendorRisk;
    // The level is compared in lower case and turned to capitals only for display. Anything but
    // "high" or "medium" is shown in green.
    const bool high = r.riskLevel == QLatin1String("high");
    const bool medium = r.riskLevel == QLatin1String("medium");
    const AppTheme::Role color = high ? AnalysisStyle::red()
        : medium                      ? AnalysisStyle::orange()
                                      : AnalysisStyle::green();
    QFrame *card = forecastCard("vendorRiskCard", color);
    addLine(card, QStringLiteral("Vendor Risk"), {}, kTitle);
    AnalysisStyle::paint(
        addLine(card, r.riskLevel.toUpper(), "vendorRiskLevel", kBig), "ink", color);
    // The score is a fraction as well: 0.35 reads "35% risk score".
    addLine(card, NumberText::fixed(r.riskScore * 100, 0) + QStringLiteral("% risk score"),
        "vendorRiskScore", kSmall);
    addLine(card, NumberText::fixedRupees(r.avgOrderValue) + QStringLiteral(" avg order"),
        "vendorRiskAverage", kSmall);
    return card;
}

// Only the panel is told about `loaded` and `today`. The charts and the table go by the figures
// alone, so during loading they already show their own empty texts.
QWidget *PurchaseForecastViews::forecasting(
    const PurchaseAnalyticsFigures &figures, bool loaded, const QDate &today, bool dark)
{
    auto *view = new QWidget;
    view->setObjectName("forecastingView");
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(panel(figures, loaded, today, dark));
    auto *charts = new QHBoxLayout;
    charts->setSpacing(20);
    charts->addWidget(predictionChart(figures, dark), 1);
    charts->addWidget(seasonalChart(figures, dark), 1);
    column->addLayout(charts);
    column->addWidget(inventoryTable(figures, dark));
    return view;
}

QWidget *PurchaseForecastViews::predictionChart(const PurchaseAnalyticsFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("predictionTrend", "📈", "Purchase Prediction Trend",
        {.dark = dark,
            .tile = AnalysisStyle::blue(),
            .caption = QStringLiteral("Average of every three purchases and the next one, in "
                                      "thousands")});
    auto *chart = new AppChart;
    chart->setObjectName("predictionChart");
    chart->setMinimumHeight(260);
    chart->chart()->legend()->hide();
    // Values and labels are filled in step, so the label at an index belongs to the value at the
    // same index.
    QList<double> values;
    QStringList labels;
    for (const auto &point : figures.predictionCurve) {
        values.append(point.value);
        labels.append(point.label);
    }
    // The guard also protects the axis: minmax_element on an empty list returns the end iterator,
    // which must not be dereferenced.
    if (!values.isEmpty()) {
        chart->addCurve(values, AnalysisStyle::blue(), {.width = 3, .dots = true, .area = true});
        chart->setPointLabels(labels);
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        // The axis starts at zero unless a value lies below it. Values from 40000 to 55000 give 0
        // to 55000; with a lowest value of -2000 the axis starts at -2000.
        chart->setThousandsAxis(std::min(0.0, *low), *high);
    }
    chart->setEmpty(values.isEmpty(), QStringLiteral("Not enough purchases"));
    card->body()->addWidget(chart);
    // Depends on the chosen purchases and not on the curve, so the advice can appear under a chart
    // that says there are not enough purchases.
    if (!figures.chosen.isEmpty())
        card->body()->addWidget(AnalysisStyle::lookLabel(
            figures.prediction.recommendation, "predictionRecommendation", "infoNote"));
    return card;
}

QWidget *PurchaseForecastViews::seasonalChart(const PurchaseAnalyticsFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("seasonalPatterns", "📅", "Seasonal Purchase Patterns",
        {.dark = dark,
            .tile = AnalysisStyle::orange(),
            .caption = QStringLiteral("Average purchase by calendar month, in thousands")});
    auto *chart = new AppChart;
    chart->setObjectName("seasonalChart");
    chart->setMinimumHeight(260);
    chart->chart()->legend()->hide();
    // One slot per calendar month, January at index 0. Months without an average stay at zero,
    // which keeps the bars lined up with the twelve labels.
    QList<double> heights(12, 0.0);
    double highest = 0;
    for (const auto &[month, average] : figures.seasonalBars) {
        // Months must run from 1 to 12, since the index is not checked.
        heights[month - 1] = average;
        highest = std::max(highest, average);
    }
    if (!figures.seasonalBars.isEmpty()) {
        // The peak month in a set of its own, stacked on the rest, so it stands out in red.
        QList<double> peak(12, 0.0);
        // Moves the peak value across and leaves zero behind, so the stacked total is unchanged.
        // With peak month 3 and 50000 in heights[2], peak[2] becomes 50000 and heights[2] becomes
        // 0. The peak month must also lie within 1 to 12.
        std::swap(peak[figures.seasonal.peakMonth - 1], heights[figures.seasonal.peakMonth - 1]);
        auto *bars = new QStackedBarSeries;
        // The order matters: the colours below are given by position, average at 0 and peak at 1.
        // Each set passes to the series on append.
        for (const auto &[name, values] :
            {std::pair {QStringLiteral("Average"), heights}, {QStringLiteral("Peak"), peak}}) {
            auto *set = new QBarSet(name);
            set->append(values);
            bars->append(set);
        }
        chart->addSeries(bars);
        chart->paint(bars->barSets().at(0), AnalysisStyle::blue());
        chart->paint(bars->barSets().at(1), AnalysisStyle::red());
        for (QBarSet *set : bars->barSets())
            set->setBorderColor(Qt::transparent);
        chart->setBarLabels({"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"});
        chart->setThousandsAxis(0, highest);
    }
    chart->setEmpty(figures.seasonalBars.isEmpty(), QStringLiteral("No dated purchases"));
    card->body()->addWidget(chart);
    if (!figures.chosen.isEmpty())
        card->body()->addWidget(AnalysisStyle::lookLabel(
            figures.seasonal.recommendation, "seasonalRecommendation", "warmNote"));
    return card;
}

// Returns early with a note when there are no products; otherwise fills a grid with a header row
// and one row per product.
QWidget *PurchaseForecastViews::inventoryTable(const PurchaseAnalyticsFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("inventoryPredictions", "📦", "Inventory Predictions",
        {.dark = dark,
            .tile = AnalysisStyle::green(),
            .caption = QStringLiteral("Per product bought on two lines or more")});
    const auto &products = figures.inventory.products;
    if (products.isEmpty()) {
        card->body()->addWidget(AnalysisStyle::lookLabel(
            QStringLiteral("No inventory predictions available"), "inventoryEmpty", kSmall));
        return card;
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const QStringList header {"Product", "Monthly Need", "Reorder Point", "Avg Consumption"};
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(AnalysisStyle::lookLabel(header[c], {}, kTitle), 0, c);
        // The product name gets 3 shares of the spare width and each number column 2, so the name
        // column gets 3 of 9.
        grid->setColumnStretch(c, c == 0 ? 3 : 2);
    }
    // Shows the first ten products in the order they arrive, without sorting. The explicit
    // qsizetype is needed because the literal 10 and size() have different types, which std::min
    // cannot deduce from.
    for (int r = 0; r < std::min<qsizetype>(10, products.size()); ++r) {
        const auto &p = products.at(r);
        const QStringList cells {p.productName, NumberText::fixed(p.monthlyNeed, 1),
            NumberText::fixed(p.reorderPoint, 1), NumberText::fixed(p.avgConsumption, 1)};
        // The grid row is one more than r because the header takes row 0, while object names count
        // from the first product: "inventoryCell0_0" sits in grid row 1.
        for (int c = 0; c < 4; ++c)
            grid->addWidget(AnalysisStyle::lookLabel(cells[c],
                                QStringLiteral("inventoryCell%1_%2").arg(r).arg(c), "text"),
                r + 1, c);
    }
    card->body()->addLayout(grid);
    return card;
}

} // namespace torvane
