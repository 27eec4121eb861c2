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
QWidget *sideTile(const QString &name, const QString &arrow, const QString &label, double amount,
    const QColor &color)
{
    auto *tile = new QFrame;
    tile->setObjectName(name);
    tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                            .arg(name, AnalysisStyle::rgba(color, 0.1)));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 8, 12, 8);
    column->addWidget(AnalysisStyle::label(arrow + QLatin1Char(' ') + label, {},
        QStringLiteral("color: %1; font-size: 12px;").arg(color.name())));
    column->addWidget(
        AnalysisStyle::label(AnalysisStyle::money(amount), name + QStringLiteral("Amount"),
            QStringLiteral("color: %1; font-weight: 700;").arg(color.name())));
    return tile;
}

} // namespace

AccountMonthlyTab::AccountMonthlyTab(QWidget *parent)
    : AnalysisTabPage(QStringLiteral("monthlyTab"), parent)
{ }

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
    if (figures.months().isEmpty())
        page->addWidget(AnalysisCard::emptyView("monthlyEmpty", "📅", "No Monthly Data Available",
            "Start recording transactions to see monthly analysis", dark));
    for (const auto &month : figures.months())
        page->addWidget(monthCard(month, dark));
}

QWidget *AccountMonthlyTab::overviewChart(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "monthlyOverview", "📊", "Monthly Overview", {.dark = dark, .tile = AnalysisStyle::kBlue});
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
            debits.append(month.debit.toDouble() / 1000);
            credits.append(month.credit.toDouble() / 1000);
            labels.append(month.label());
        }
        chart->addGroupedBars({{"Debits", AnalysisStyle::kGreen}, {"Credits", AnalysisStyle::kRed}},
            {debits, credits});
        const double top = axisTop(months);
        chart->setThousandsAxis(0, top, top);
        chart->setBarLabels(labels);
    }
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountMonthlyTab::insights(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "monthlyInsights", "💡", "Monthly Insights", {.dark = dark, .tile = AnalysisStyle::kOrange});
    const QList<AnalysisFigureRow::Figure> rows = {
        {"avgMonthlyDebits", "📈", "Avg Monthly Debits",
            AnalysisStyle::money(figures.averageMonthlyDebits()), AnalysisStyle::kGreen},
        {"avgMonthlyCredits", "📉", "Avg Monthly Credits",
            AnalysisStyle::money(figures.averageMonthlyCredits()), AnalysisStyle::kRed},
        {"avgTransactions", "🧾", "Avg Transactions",
            AnalysisStyle::count(figures.averageMonthlyTransactions()), AnalysisStyle::kBlue},
        {"activeMonths", "📅", "Active Months", QString::number(figures.months().size()),
            AnalysisStyle::kOrange},
    };
    AnalysisFigureRow::addRows(card->body(), rows, {.dark = dark});
    return card;
}

QWidget *AccountMonthlyTab::monthCard(const AccountAnalysisFigures::Month &month, bool dark)
{
    const bool up = !month.net.isNegative();
    const QColor tone = up ? AnalysisStyle::kGreen : AnalysisStyle::kRed;
    auto *card = new QFrame;
    card->setObjectName("monthCard");
    card->setStyleSheet(AnalysisCard::frameStyle("monthCard", dark, tone));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->addWidget(AnalysisStyle::label(month.key, "monthCardKey",
        QStringLiteral("color: %1; font-size: 17px; font-weight: 700;")
            .arg(AnalysisCard::textColor(dark).name())));
    names->addWidget(AnalysisStyle::label(QStringLiteral("%1 transactions").arg(month.transactions),
        "monthCardCount",
        QStringLiteral("color: %1; font-size: 12px;")
            .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(dark)))));
    top->addLayout(names, 1);
    auto *badge = new QFrame;
    badge->setObjectName("monthCardBadge");
    badge->setStyleSheet(QStringLiteral("#monthCardBadge { background: %1; border-radius: 10px; }")
                             .arg(tone.name()));
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 4, 10, 4);
    badgeRow->addWidget(AnalysisStyle::label(up ? "📈" : "📉", {}, "color: white;"));
    const QString net
        = (up ? QStringLiteral("+") : QString()) + AnalysisStyle::money(month.net.toDouble());
    badgeRow->addWidget(
        AnalysisStyle::label(net, "monthCardNet", "color: white; font-weight: 700;"));
    top->addWidget(badge);
    column->addLayout(top);
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(
        sideTile("monthDebits", "⬆", "Debits", month.debit.toDouble(), AnalysisStyle::kGreen), 1);
    tiles->addWidget(
        sideTile("monthCredits", "⬇", "Credits", month.credit.toDouble(), AnalysisStyle::kRed), 1);
    column->addLayout(tiles);
    return card;
}

} // namespace torvane
