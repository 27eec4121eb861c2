/*
 * Builds the month-by-month page of an account from its figures: a bar chart beside a card of
 * averages, then a card for each month. The chart takes the six latest months, while the averages
 * and the month cards draw on the figures as a whole. The builders are static and share no state,
 * so the page depends on nothing but the figures and the dark flag handed to build. Colour follows
 * one scheme throughout: green for debits and a net of zero or more, red for credits and a
 * negative net.
 */
#include "ui/analytics/account_monthly_tab.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_figure_row.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A debit or credit tile of a month card.
QWidget *sideTile(
    const QString &name, const QString &arrow, const QString &label, double amount, bool debit)
{
    auto *tile = new QFrame;
    tile->setObjectName(name);
    // The debit flag sets both the tile colour here and the text tone below, so the two can't
    // disagree.
    AnalysisCard::applyTile(tile, debit ? AnalysisStyle::green() : AnalysisStyle::red());
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 8, 12, 8);
    const char *tone = debit ? "positive" : "negative";
    column->addWidget(
        AnalysisStyle::lookLabel(arrow + QLatin1Char(' ') + label, {}, "analysisLabel", tone));
    column->addWidget(AnalysisStyle::lookLabel(
        AnalysisStyle::money(amount), name + QStringLiteral("Amount"), "strong", tone));
    return tile;
}

} // namespace

AccountMonthlyTab::AccountMonthlyTab(QWidget *parent)
    : AnalysisTabPage(QStringLiteral("monthlyTab"), parent)
{ }

// Looks for the largest single side, not the sum of a month, because the bars of a month stand
// next to each other. With debits of 40,000 and credits of 50,000 the result is 1.2 * 50,000 /
// 1000 = 60.
double AccountMonthlyTab::axisTop(const QList<AccountAnalysisFigures::Month> &months)
{
    Money largest;
    for (const auto &month : months)
        largest = std::max({largest, month.debit, month.credit});
    return 1.2 * largest.toDouble() / 1000;
}

void AccountMonthlyTab::build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark)
{
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(overviewChart(figures, dark), 2);
    top->addWidget(insights(figures, dark), 1);
    page->addLayout(top);
    // Without months the chart and averages above are still shown, and this view takes the place
    // of the month cards, as the loop below then adds nothing.
    if (figures.months().isEmpty())
        page->addWidget(AnalysisCard::emptyView("monthlyEmpty", "📅", "No Monthly Data Available",
            "Start recording transactions to see monthly analysis", dark));
    for (const auto &month : figures.months())
        page->addWidget(monthCard(month, dark));
}

QWidget *AccountMonthlyTab::overviewChart(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "monthlyOverview", "📊", "Monthly Overview", {.dark = dark, .tile = AnalysisStyle::blue()});
    auto *chart = new AppChart;
    chart->setObjectName("monthlyChart");
    chart->setMinimumHeight(250);
    const auto months = figures.latestMonths(6);
    if (months.isEmpty()) {
        chart->setEmpty(true, "No monthly data available");
    } else {
        QList<double> debits;
        QList<double> credits;
        QStringList labels;
        for (const auto &month : months) {
            // Bars are in thousands, the unit axisTop returns. Changing the divisor in one place
            // alone would put the bars out of scale with their axis.
            debits.append(month.debit.toDouble() / 1000);
            credits.append(month.credit.toDouble() / 1000);
            labels.append(month.label());
        }
        chart->addGroupedBars(
            {{"Debits", AnalysisStyle::green()}, {"Credits", AnalysisStyle::red()}},
            {debits, credits});
        // Taken from the same six months that are drawn, so a larger amount in an older month does
        // not flatten the bars.
        const double top = axisTop(months);
        chart->setThousandsAxis(0, top, top);
        chart->setBarLabels(labels);
    }
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountMonthlyTab::insights(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("monthlyInsights", "💡", "Monthly Insights",
        {.dark = dark, .tile = AnalysisStyle::orange()});
    const QList<AnalysisFigureRow::Figure> rows = {
        {"avgMonthlyDebits", "📈", "Avg Monthly Debits",
            AnalysisStyle::money(figures.averageMonthlyDebits()), AnalysisStyle::green()},
        {"avgMonthlyCredits", "📉", "Avg Monthly Credits",
            AnalysisStyle::money(figures.averageMonthlyCredits()), AnalysisStyle::red()},
        {"avgTransactions", "🧾", "Avg Transactions",
            AnalysisStyle::count(figures.averageMonthlyTransactions()), AnalysisStyle::blue()},
        {"activeMonths", "📅", "Active Months", QString::number(figures.months().size()),
            AnalysisStyle::orange()},
    };
    AnalysisFigureRow::addRows(card->body(), rows, {.dark = dark});
    return card;
}

QWidget *AccountMonthlyTab::monthCard(const AccountAnalysisFigures::Month &month, bool dark)
{
    // A net of exactly zero counts as up, so that card is green with a rising mark and a plus
    // sign.
    const bool up = !month.net.isNegative();
    const AppTheme::Role tone = up ? AnalysisStyle::green() : AnalysisStyle::red();
    auto *card = new QFrame;
    card->setObjectName("monthCard");
    AnalysisCard::applyFrame(card, tone);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->addWidget(AnalysisStyle::lookLabel(month.key, "monthCardKey", "analysisHeading"));
    names->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("%1 transactions").arg(month.transactions),
            "monthCardCount", "analysisLabel"));
    // The stretch gives the names the spare width and so keeps the badge at the right edge.
    top->addLayout(names, 1);
    auto *badge = new QFrame;
    badge->setObjectName("monthCardBadge");
    AnalysisCard::applyTile(
        badge, up ? AppTheme::Role::PositiveFill : AppTheme::Role::NegativeFill, "fill");
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 4, 10, 4);
    badgeRow->addWidget(AnalysisStyle::lookLabel(up ? "📈" : "📉", {}, "onFill"));
    // The plus is put on here for a net that is not negative. A negative net gets no sign from
    // this code and is shown just as money() writes it.
    const QString net
        = (up ? QStringLiteral("+") : QString()) + AnalysisStyle::money(month.net.toDouble());
    badgeRow->addWidget(AnalysisStyle::lookLabel(net, "monthCardNet", "onFillBold"));
    top->addWidget(badge);
    column->addLayout(top);
    auto *tiles = new QHBoxLayout;
    // These object names repeat on each month card, so a lookup by name has to start from one
    // card. From the page, findChild would give just one of the matches.
    tiles->addWidget(sideTile("monthDebits", "⬆", "Debits", month.debit.toDouble(), true), 1);
    tiles->addWidget(sideTile("monthCredits", "⬇", "Credits", month.credit.toDouble(), false), 1);
    column->addLayout(tiles);
    return card;
}

} // namespace torvane
