#include "ui/reports/financial_year_analytics_view.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "services/reports/financial_year_report_service.h"
#include "ui/foundation/run_async.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/masters/ledger_master_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

enum Page { NoFigures, Figures };

} // namespace

FinancialYearAnalyticsView::FinancialYearAnalyticsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("financialYearAnalytics");
    auto *column = new QVBoxLayout(this);
    column->addWidget(LedgerStyle::label(QStringLiteral("Financial Analytics"),
        QStringLiteral("analyticsTitle"), QStringLiteral("font-size: 20px; font-weight: bold;")));
    m_pages = new QStackedWidget;
    auto *none = LedgerStyle::label(QStringLiteral("No report generated"),
        QStringLiteral("analyticsNoReport"), QStringLiteral("font-size: 16px; color: #9E9E9E;"));
    none->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(none);

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_period = LedgerStyle::label(
        QString(), QStringLiteral("analyticsPeriod"), QStringLiteral("color: #6B7280;"));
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
    QFrame *growth = LedgerStyle::card(QStringLiteral("analyticsGrowth"));
    auto *growthColumn = new QVBoxLayout(growth);
    growthColumn->addWidget(LedgerStyle::label(QStringLiteral("Year-over-Year Growth"),
        QStringLiteral("analyticsGrowthTitle"), QStringLiteral("font-weight: bold;")));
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

QWidget *FinancialYearAnalyticsView::metricCard(
    const QString &title, const QString &glyph, const QString &objectName)
{
    QFrame *card = LedgerStyle::card(objectName + QStringLiteral("Card"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(LedgerStyle::label(glyph, QString(), QStringLiteral("font-size: 22px;")));
    column->addWidget(LedgerStyle::label(
        title, objectName + QStringLiteral("Title"), QStringLiteral("color: #6B7280;")));
    column->addWidget(LedgerStyle::label(QString(), objectName));
    return card;
}

QWidget *FinancialYearAnalyticsView::positionLine(
    const QString &label, const QString &glyph, const QString &objectName)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(LedgerStyle::label(glyph, QString()));
    row->addWidget(LedgerStyle::label(label, objectName + QStringLiteral("Label")), 1);
    row->addWidget(LedgerStyle::label(QString(), objectName));
    return line;
}

void FinancialYearAnalyticsView::load(const QDate &from, const QDate &to)
{
    m_loading = true;
    const int serial = ++m_loadSerial;
    m_period->setText(QStringLiteral("From the books, %1 to %2, with the stock at average cost")
                          .arg(DateFormat::display(from), DateFormat::display(to)));
    runAsync(
        this, [from, to] { return FinancialYearReportService::getPeriodFigures(from, to); },
        [this, serial](const AsyncResult<Row> &result) {
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            m_figures = result.valueOr({});
            showFigures();
            emit loaded();
        });
}

void FinancialYearAnalyticsView::showFigures()
{
    if (m_figures.isEmpty())
        return m_pages->setCurrentIndex(NoFigures);
    const double assets = RowValues::number(m_figures, "totalAssets");
    const double net = RowValues::number(m_figures, "netProfit");
    const struct
    {
        const char *name;
        double amount;
        QColor color;
    } values[] = {
        {"analyticsRevenue", RowValues::number(m_figures, "totalRevenue"), LedgerStyle::kGreen},
        {"analyticsExpenses", RowValues::number(m_figures, "totalExpenses"), LedgerStyle::kRed},
        {"analyticsNetProfit", net, net >= 0 ? LedgerStyle::kGreen : LedgerStyle::kRed},
        {"analyticsAssets", assets, LedgerStyle::kGreen},
        {"analyticsLiabilities", RowValues::number(m_figures, "totalLiabilities"),
            LedgerStyle::kRed},
        {"analyticsNetWorth", assets - RowValues::number(m_figures, "totalLiabilities"),
            LedgerStyle::kGreen},
    };
    for (const auto &value : values) {
        auto *label = findChild<QLabel *>(QString::fromLatin1(value.name));
        label->setText(NumberText::compactRupees(value.amount));
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: bold;")
                                 .arg(value.color.name()));
    }
    m_pages->setCurrentIndex(Figures);
}

} // namespace torvane
