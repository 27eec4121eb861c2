/*
 * Builds a fixed set of labels once and rewrites them whenever a period's figures arrive. load()
 * asks the report service through runAsync(), the callback keeps the answer in m_figures, and
 * showFigures() chooses the page and fills in the amounts. Object names tie the two halves
 * together: those the constructor gives to the figures must match the table in showFigures().
 * loaded() is emitted once the page is up to date, and not for an answer that a later load() has
 * overtaken.
 */
#include "ui/reports/financial_year_analytics_view.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "services/reports/financial_year_report_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/reports/profit_loss_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Page indexes in m_pages; they must follow the order in which the constructor adds the pages.
enum Page { NoFigures, Figures };

double figureOf(const Row &figures, const char *key)
{
    return figures.value(QString::fromLatin1(key)).toDouble();
}

} // namespace

FinancialYearAnalyticsView::FinancialYearAnalyticsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("financialYearAnalytics");
    auto *column = new QVBoxLayout(this);
    QLabel *title = LedgerStyle::label(
        QStringLiteral("Financial Analytics"), QStringLiteral("analyticsTitle"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    column->addWidget(title);
    m_pages = new QStackedWidget;
    auto *none = LedgerStyle::lookLabel(
        QStringLiteral("No report generated"), QStringLiteral("analyticsNoReport"), "mutedTitle");
    none->setAlignment(Qt::AlignCenter);
    // Added first, so it is the page on show until figures arrive.
    m_pages->addWidget(none);

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    // Empty until load() writes the period into it.
    m_period = LedgerStyle::lookLabel(QString(), QStringLiteral("analyticsPeriod"), "muted");
    bodyColumn->addWidget(m_period);
    auto *cards = new QHBoxLayout;
    cards->addWidget(metricCard(QStringLiteral("Total Revenue"), QStringLiteral("📈"),
                         QStringLiteral("analyticsRevenue")),
        1);
    cards->addWidget(metricCard(QStringLiteral("Total Expenses"), QStringLiteral("📉"),
                         QStringLiteral("analyticsExpenses")),
        1);
    cards->addWidget(metricCard(QStringLiteral("Net Profit"), QStringLiteral("🏦"),
                         QStringLiteral("analyticsNetProfit")),
        1);
    bodyColumn->addLayout(cards);
    QFrame *growth = ProfitLossLook::card(QStringLiteral("analyticsGrowth"));
    auto *growthColumn = new QVBoxLayout(growth);
    growthColumn->addWidget(LedgerStyle::lookLabel(
        QStringLiteral("Year-over-Year Growth"), QStringLiteral("analyticsGrowthTitle"), "strong"));
    growthColumn->addWidget(positionLine(
        QStringLiteral("Total Assets"), QStringLiteral("↗"), QStringLiteral("analyticsAssets")));
    growthColumn->addWidget(positionLine(QStringLiteral("Total Liabilities"), QStringLiteral("↘"),
        QStringLiteral("analyticsLiabilities")));
    growthColumn->addWidget(positionLine(
        QStringLiteral("Net Worth"), QStringLiteral("↗"), QStringLiteral("analyticsNetWorth")));
    bodyColumn->addWidget(growth);
    bodyColumn->addStretch();
    m_pages->addWidget(LedgerMasterParts::scrollPage(body));
    column->addWidget(m_pages, 1);
}

// `objectName` goes unchanged to the label that holds the amount, while card and title get a
// suffix, as in "analyticsRevenueCard". showFigures() can therefore find the amount by its exact
// name.
QWidget *FinancialYearAnalyticsView::metricCard(
    const QString &title, const QString &glyph, const QString &objectName)
{
    QFrame *card = ProfitLossLook::card(objectName + QStringLiteral("Card"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(LedgerStyle::lookLabel(glyph, QString(), "glyph"));
    column->addWidget(LedgerStyle::lookLabel(title, objectName + QStringLiteral("Title"), "muted"));
    QLabel *figure = LedgerStyle::label(QString(), objectName);
    // The tone is a starting value; showFigures() sets it again with each amount.
    TextLook::set(figure, TypeScale::Size::Title, "positive", true);
    column->addWidget(figure);
    return card;
}

// Names its parts as metricCard() does: the amount takes `objectName` itself and the caption adds
// "Label".
QWidget *FinancialYearAnalyticsView::positionLine(
    const QString &label, const QString &glyph, const QString &objectName)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(LedgerStyle::label(glyph, QString()));
    row->addWidget(LedgerStyle::label(label, objectName + QStringLiteral("Label")), 1);
    QLabel *figure = LedgerStyle::label(QString(), objectName);
    TextLook::set(figure, TypeScale::Size::Title, "positive", true);
    row->addWidget(figure);
    return line;
}

// May be called again before the last answer is in. The period line changes at once, while the
// amounts below it stay those of the previous load until the new answer comes.
void FinancialYearAnalyticsView::load(const QDate &from, const QDate &to)
{
    m_loading = true;
    const int serial = ++m_loadSerial;
    m_period->setText(QStringLiteral("From the books, %1 to %2, with the stock at average cost")
                          .arg(DateFormat::display(from), DateFormat::display(to)));
    // The dates are captured by value because the work may run after load() has returned.
    runAsync(
        this, [from, to] { return FinancialYearReportService::getPeriodFigures(from, to); },
        [this, serial](const AsyncResult<Row> &result) {
            // If load 1 is followed by load 2, the answer to load 1 finds the serial at 2 and is
            // dropped. m_loading then stays true until the second answer arrives.
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            // A failed read leaves an empty row, which showFigures() turns into the "No report
            // generated" page.
            m_figures = result.valueOr({});
            // Done before the signal, so a listener finds the new figures on screen and
            // isLoading() already false.
            showFigures();
            emit loaded();
        });
}

void FinancialYearAnalyticsView::showFigures()
{
    if (m_figures.isEmpty())
        return m_pages->setCurrentIndex(NoFigures);
    const double assets = figureOf(m_figures, "totalAssets");
    const double net = figureOf(m_figures, "netProfit");
    // One entry per amount label: its object name, the amount and its tone. Only net profit picks
    // its tone by sign, with zero as positive; net worth isn't read but worked out as assets less
    // liabilities.
    const struct
    {
        const char *name;
        double amount;
        const char *ink;
    } values[] = {
        {"analyticsRevenue", figureOf(m_figures, "totalRevenue"), "positive"},
        {"analyticsExpenses", figureOf(m_figures, "totalExpenses"), "negative"},
        {"analyticsNetProfit", net, net >= 0 ? "positive" : "negative"},
        {"analyticsAssets", assets, "positive"},
        {"analyticsLiabilities", figureOf(m_figures, "totalLiabilities"), "negative"},
        {"analyticsNetWorth", assets - figureOf(m_figures, "totalLiabilities"), "positive"},
    };
    for (const auto &value : values) {
        // The result is used without a test, so every name in the table must belong to a label the
        // constructor has built.
        auto *label = findChild<QLabel *>(QString::fromLatin1(value.name));
        label->setText(NumberText::compactRupees(value.amount));
        AppStyleSheet::setState(label, "ink", value.ink);
    }
    // Turned last, when all the labels hold the new amounts.
    m_pages->setCurrentIndex(Figures);
}

} // namespace torvane
