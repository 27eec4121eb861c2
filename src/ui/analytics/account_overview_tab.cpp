#include "ui/analytics/account_overview_tab.h"

#include "services/analytics/account_analysis_figures.h"
#include "services/ledger/ledger_statement.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace torvane {

namespace {

struct Metric
{
    QString name;
    QString title;
    QString label;
    QString value;
    std::optional<QString> change; // the chip's text; no chip without one
    bool rising;
    QColor from;
    QColor to;
    QString emblem;
};

QString gradient(const QColor &from, const QColor &to)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2)")
        .arg(AnalysisStyle::css(from), AnalysisStyle::css(to));
}

QFrame *metricCard(const Metric &metric, bool dark)
{
    auto *card = new QFrame;
    card->setObjectName(metric.name);
    card->setStyleSheet(AnalysisCard::frameStyle(metric.name, dark, metric.from));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    auto *emblem = AnalysisStyle::label(metric.emblem, {},
        QStringLiteral("background: %1; color: white; border-radius: 10px; font-size: 16px;")
            .arg(gradient(metric.from, metric.to)));
    emblem->setFixedSize(36, 36);
    emblem->setAlignment(Qt::AlignCenter);
    top->addWidget(emblem);
    top->addStretch(1);
    if (metric.change) {
        top->addWidget(AnalysisStyle::label(
            (metric.rising ? QStringLiteral("↗ ") : QStringLiteral("↘ ")) + *metric.change,
            metric.name + QStringLiteral("Chip"),
            QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 3px 8px;"
                           " font-size: 11px; font-weight: 600;")
                .arg(AnalysisStyle::rgba(metric.from, 0.1), metric.from.name())));
    }
    column->addLayout(top);
    column->addWidget(AnalysisStyle::label(metric.value, metric.name + QStringLiteral("Value"),
        QStringLiteral("color: %1; font-size: 22px; font-weight: 800; letter-spacing: -0.5px;")
            .arg(metric.from.name())));
    column->addWidget(AnalysisStyle::label(metric.title, metric.name + QStringLiteral("Title"),
        QStringLiteral("color: %1; font-size: 13px; font-weight: 600;")
            .arg(AnalysisStyle::css(
                dark ? QColor(255, 255, 255, 178) : AnalysisCard::textColor(false)))));
    column->addWidget(AnalysisStyle::label(metric.label, metric.name + QStringLiteral("Label"),
        QStringLiteral("color: %1; font-size: 11px;")
            .arg(AnalysisStyle::css(
                dark ? QColor(255, 255, 255, 138) : AnalysisCard::secondaryColor(false)))));
    return card;
}

} // namespace

AccountOverviewTab::AccountOverviewTab(std::function<void()> onViewAll, QWidget *parent)
    : AnalysisTabPage(QStringLiteral("overviewTab"), parent)
    , m_onViewAll(std::move(onViewAll))
{ }

void AccountOverviewTab::build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark)
{
    page->addWidget(metricCards(figures, dark));
    auto *middle = new QHBoxLayout;
    middle->setSpacing(16);
    middle->addWidget(trendCard(figures, dark), 2);
    middle->addWidget(healthCard(figures, dark), 1);
    page->addLayout(middle);
    page->addWidget(activityCard(figures, dark));
}

QWidget *AccountOverviewTab::metricCards(const AccountAnalysisFigures &figures, bool dark)
{
    const auto chip = [&](bool debits) -> std::pair<std::optional<QString>, bool> {
        const auto change = figures.latestMonthChange(debits);
        if (!change)
            return {std::nullopt, true};
        return {AccountAnalysisFigures::percent(*change, true), *change >= 0};
    };
    const auto [debitChip, debitsRising] = chip(true);
    const auto [creditChip, creditsRising] = chip(false);
    const bool positive = figures.balance() >= 0;
    const Metric metrics[] = {
        {"metricDebits", "Total Debits", "Incoming", AnalysisStyle::money(figures.totalDebits()),
            debitChip, debitsRising, QColor(0x10B981), QColor(0x059669), "⬆"},
        {"metricCredits", "Total Credits", "Outgoing", AnalysisStyle::money(figures.totalCredits()),
            creditChip, creditsRising, QColor(0xEF4444), QColor(0xDC2626), "⬇"},
        {"metricBalance", "Net Balance", positive ? "Positive" : "Negative",
            AnalysisStyle::money(figures.balance()), figures.balanceShare(), positive,
            QColor(positive ? 0x3B82F6 : 0xF59E0B), QColor(positive ? 0x2563EB : 0xD97706),
            positive ? "📈" : "📉"},
        {"metricTransactions", "Transactions", "Total", AnalysisStyle::count(figures.entries()),
            QStringLiteral("+%1/mo").arg(figures.monthlyRate()), true, QColor(0x8B5CF6),
            QColor(0x7C3AED), "🧾"},
    };
    auto *row = new QWidget;
    auto *cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    for (const Metric &metric : metrics)
        cards->addWidget(metricCard(metric, dark), 1);
    return row;
}

QWidget *AccountOverviewTab::trendCard(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "transactionTrends", "📈", "Transaction Trends", {.dark = dark, .tile = QColor(0x6366F1)});
    auto *chart = new AppChart;
    chart->setObjectName("overviewTrendChart");
    chart->setMinimumHeight(200);
    const auto months = figures.latestMonths(6);
    if (months.isEmpty()) {
        chart->setEmpty(true, "No trend data available");
    } else {
        QList<double> debits;
        QList<double> credits;
        QStringList labels;
        for (const auto &month : months) {
            debits.append(month.debit.toDouble() / 1000);
            credits.append(month.credit.toDouble() / 1000);
            labels.append(month.label());
        }
        chart->addCurve(debits, QColor(0x43A047), {.width = 3})->setName("Debits");
        chart->addCurve(credits, QColor(0xE53935), {.width = 3})->setName("Credits");
        const auto [low, high] = std::minmax_element(debits.begin(), debits.end());
        const auto [lowCredit, highCredit] = std::minmax_element(credits.begin(), credits.end());
        chart->setThousandsAxis(std::min({0.0, *low, *lowCredit}), std::max(*high, *highCredit));
        chart->setPointLabels(labels);
    }
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountOverviewTab::healthCard(const AccountAnalysisFigures &figures, bool dark)
{
    const auto health = figures.health();
    const QColor color = AnalysisStyle::toneColor(health.tone);
    auto *card = new AnalysisCard("accountHealth", "🛡", "Account Health",
        {.dark = dark, .tile = color, .caption = AnalysisStyle::kRulesCaption});
    QColor lighter = color;
    lighter.setAlphaF(0.8);
    auto *circle = AnalysisStyle::markup(QStringLiteral("<b>%1</b><br><span style='font-size:9px;"
                                                        " letter-spacing:2px;'>HEALTH</span>")
                                             .arg(health.label.toHtmlEscaped()),
        "healthCircle",
        QStringLiteral("background: %1; color: white; border-radius: 40px; font-size: 13px;")
            .arg(gradient(lighter, color)));
    circle->setFixedSize(80, 80);
    circle->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(circle, 0, Qt::AlignHCenter);
    auto *description = AnalysisStyle::label(
        AccountAnalysisFigures::healthDescription(health.label), "healthDescription",
        QStringLiteral("color: %1; font-size: 12px;")
            .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(dark))));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 4);
    card->body()->addWidget(description);
    return card;
}

QWidget *AccountOverviewTab::activityCard(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "recentActivity", "🕘", "Recent Activity", {.dark = dark, .tile = QColor(0xF59E0B)});
    auto *viewAll = new QPushButton("View All");
    viewAll->setObjectName("viewAllActivity");
    viewAll->setFlat(true);
    viewAll->setCursor(Qt::PointingHandCursor);
    viewAll->setToolTip("Open the account's statement");
    viewAll->setStyleSheet("color: #6366F1; font-weight: 600; border: none;");
    connect(viewAll, &QPushButton::clicked, this, [this] {
        if (m_onViewAll)
            m_onViewAll();
    });
    card->heading()->addWidget(viewAll);
    const RowList rows = figures.recentRows(5);
    if (rows.isEmpty()) {
        card->body()->addWidget(
            AnalysisStyle::label("📥", {}, "font-size: 32px; color: #BDBDBD;"), 0, Qt::AlignHCenter);
        card->body()->addWidget(AnalysisStyle::label("No recent activity", "noRecentActivity",
                                    "color: #757575; font-size: 14px;"),
            0, Qt::AlignHCenter);
    }
    for (const Row &row : rows)
        card->body()->addWidget(activityRow(row, dark));
    return card;
}

QFrame *AccountOverviewTab::activityRow(const Row &row, bool dark)
{
    const double debit = row.value(QStringLiteral("debit")).toDouble();
    const bool debitSide = debit > 0;
    const QColor side = debitSide ? QColor(0x10B981) : QColor(0xEF4444);
    auto *frame = new QFrame;
    frame->setObjectName("activityRow");
    frame->setStyleSheet(QStringLiteral("#activityRow { background: %1; border-radius: 12px; }")
                             .arg(dark ? "#1E1E1E" : "#F9FAFB"));
    auto *line = new QHBoxLayout(frame);
    line->setContentsMargins(12, 10, 12, 10);
    auto *arrow = AnalysisStyle::label(debitSide ? "⬆" : "⬇", {},
        QStringLiteral("background: %1; color: white; border-radius: 8px;").arg(side.name()));
    arrow->setFixedSize(32, 32);
    arrow->setAlignment(Qt::AlignCenter);
    line->addWidget(arrow);
    auto *middle = new QVBoxLayout;
    const QString title = row.contains(QStringLiteral("voucherType"))
        ? row.value(QStringLiteral("voucherType")).toString()
        : QStringLiteral("Transaction");
    middle->addWidget(AnalysisStyle::label(title, "activityTitle",
        QStringLiteral("color: %1; font-weight: 600;").arg(AnalysisCard::textColor(dark).name())));
    middle->addWidget(
        AnalysisStyle::label(activityDate(row.value(QStringLiteral("date"))), "activityDate",
            QStringLiteral("color: %1; font-size: 11px;")
                .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(dark)))));
    line->addLayout(middle, 1);
    auto *right = new QVBoxLayout;
    const double amount = debitSide ? debit : row.value(QStringLiteral("credit")).toDouble();
    right->addWidget(AnalysisStyle::label(AnalysisStyle::money(amount), "activityAmount",
                         QStringLiteral("color: %1; font-weight: 700;").arg(side.name())),
        0, Qt::AlignRight);
    right->addWidget(AnalysisStyle::label(debitSide ? "DR" : "CR", "activityBadge",
                         QStringLiteral("background: %1; color: %2; border-radius: 6px;"
                                        " padding: 1px 6px; font-size: 10px; font-weight: 700;")
                             .arg(AnalysisStyle::rgba(side, 0.1), side.name())),
        0, Qt::AlignRight);
    line->addLayout(right);
    return frame;
}

QString AccountOverviewTab::activityDate(const QVariant &date)
{
    const auto parsed = LedgerStatement::parseDate(date);
    const QDate day = parsed ? parsed->date() : QDate::currentDate();
    return QLocale::c().toString(day, QStringLiteral("MMM dd, yyyy"));
}

} // namespace torvane
