/*
 * Builds the summary page of an account: a row of metric cards, a trend chart beside a health
 * card, and a list of recent entries. Everything is derived from the figures passed to build, and
 * the tab itself keeps just the callback behind the View All button. The metric cards are first
 * described as plain Metric values and then drawn by one function, so their layout is changed in a
 * single place. Entries are read from raw rows by key, where the debit value decides how the whole
 * line looks.
 */
#include "ui/analytics/account_overview_tab.h"

#include "services/analytics/account_analysis_figures.h"
#include "services/ledger/ledger_statement.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/look_markup.h"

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

// What one metric card shows. The table in metricCards fills it by position, so a field added or
// moved here must be matched in each entry there.
struct Metric
{
    QString name;
    QString title;
    QString label;
    QString value;
    std::optional<QString> change; // the chip's text; no chip without one
    // Chooses the arrow of the chip and nothing else; the chip's colour comes from hue. It is not
    // read when change is empty.
    bool rising;
    AppTheme::Role hue;
    QString emblem;
};

// The object names of the chip, value, title and label are built from metric.name: "metricDebits"
// gives "metricDebitsChip", "metricDebitsValue" and so on. Renaming a metric therefore renames its
// parts as well.
QFrame *metricCard(const Metric &metric)
{
    auto *card = new QFrame;
    card->setObjectName(metric.name);
    AnalysisCard::applyFrame(card, metric.hue);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    auto *emblem = AnalysisStyle::lookLabel(metric.emblem, {}, "metricEmblem");
    emblem->setProperty("hue", AppTheme::name(metric.hue));
    emblem->setFixedSize(36, 36);
    emblem->setAlignment(Qt::AlignCenter);
    top->addWidget(emblem);
    top->addStretch(1);
    // Tests whether a text is present, not whether it is blank: an empty string would still make a
    // chip with an arrow.
    if (metric.change) {
        QLabel *chip = AnalysisStyle::lookLabel(
            (metric.rising ? QStringLiteral("↗ ") : QStringLiteral("↘ ")) + *metric.change,
            metric.name + QStringLiteral("Chip"), "toneChip");
        AnalysisStyle::chip(chip, metric.hue);
        top->addWidget(chip);
    }
    column->addLayout(top);
    QLabel *value = AnalysisStyle::lookLabel(
        metric.value, metric.name + QStringLiteral("Value"), "analysisValue");
    AnalysisStyle::paint(value, "ink", metric.hue);
    column->addWidget(value);
    column->addWidget(
        AnalysisStyle::lookLabel(metric.title, metric.name + QStringLiteral("Title"), "strong"));
    column->addWidget(AnalysisStyle::lookLabel(
        metric.label, metric.name + QStringLiteral("Label"), "analysisCaption"));
    return card;
}

} // namespace

// The callback may be empty; it is tested at the click, not here.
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
    // Gives the chip text and arrow direction for the debit side (true) or the credit side
    // (false). When the figures have no change to report, the text is nullopt and the true beside
    // it is a filler, since metricCard then draws no chip. A change of exactly zero counts as
    // rising.
    const auto chip = [&](bool debits) -> std::pair<std::optional<QString>, bool> {
        const auto change = figures.latestMonthChange(debits);
        if (!change)
            return {std::nullopt, true};
        return {AccountAnalysisFigures::percent(*change, true), *change >= 0};
    };
    const auto [debitChip, debitsRising] = chip(true);
    const auto [creditChip, creditsRising] = chip(false);
    // A balance of zero counts as positive, which gives the card the word "Positive", the blue hue
    // and the rising arrow together.
    const bool positive = figures.balance() >= 0;
    using Role = AppTheme::Role;
    const Metric metrics[] = {
        {"metricDebits", "Total Debits", "Incoming", AnalysisStyle::money(figures.totalDebits()),
            debitChip, debitsRising, AnalysisStyle::green(), "⬆"},
        {"metricCredits", "Total Credits", "Outgoing", AnalysisStyle::money(figures.totalCredits()),
            creditChip, creditsRising, AnalysisStyle::red(), "⬇"},
        {"metricBalance", "Net Balance", positive ? "Positive" : "Negative",
            AnalysisStyle::money(figures.balance()), figures.balanceShare(), positive,
            positive ? AnalysisStyle::blue() : AnalysisStyle::orange(), positive ? "📈" : "📉"},
        {"metricTransactions", "Transactions", "Total", AnalysisStyle::count(figures.entries()),
            QStringLiteral("+%1/mo").arg(figures.monthlyRate()), true, Role::BrandText, "🧾"},
    };
    auto *row = new QWidget;
    auto *cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    for (const Metric &metric : metrics)
        cards->addWidget(metricCard(metric), 1);
    return row;
}

QWidget *AccountOverviewTab::trendCard(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("transactionTrends", "📈", "Transaction Trends",
        {.dark = dark, .tile = AppTheme::Role::AnalysisIndigo});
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
        // The names given to the returned series are what the chart's legend shows for them.
        chart->addCurve(debits, AppTheme::Role::Positive, {.width = 3})->setName("Debits");
        chart->addCurve(credits, AppTheme::Role::Negative, {.width = 3})->setName("Credits");
        // Both lists are filled from the same months, which are not empty in this branch, so all
        // four iterators can be dereferenced.
        const auto [low, high] = std::minmax_element(debits.begin(), debits.end());
        const auto [lowCredit, highCredit] = std::minmax_element(credits.begin(), credits.end());
        // One axis has to hold both curves. With debits from 2 to 5 and credits from 1 to 7 it
        // runs from 0 to 7; the lower end drops below zero just when one of the values does.
        chart->setThousandsAxis(std::min({0.0, *low, *lowCredit}), std::max(*high, *highCredit));
        chart->setPointLabels(labels);
    }
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountOverviewTab::healthCard(const AccountAnalysisFigures &figures, bool dark)
{
    const auto health = figures.health();
    // One colour, taken from the tone of the health judgement, serves the card's tile and the
    // circle, so they always match.
    const AppTheme::Role color = AnalysisStyle::toneColor(health.tone);
    auto *card = new AnalysisCard("accountHealth", "🛡", "Account Health",
        {.dark = dark, .tile = color, .caption = AnalysisStyle::kRulesCaption});
    // The text is rich text, so the label is escaped before it goes in; a "<" or "&" in it would
    // otherwise be read as markup.
    auto *circle = AnalysisStyle::markup(
        QStringLiteral("<b>%1</b><br><small style='letter-spacing:2px;'>HEALTH</small>")
            .arg(LookMarkup::escaped(health.label)),
        "healthCircle");
    circle->setProperty("look", "healthCircle");
    AnalysisStyle::paint(circle, "fill", color);
    circle->setFixedSize(80, 80);
    circle->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(circle, 0, Qt::AlignHCenter);
    auto *description
        = AnalysisStyle::lookLabel(AccountAnalysisFigures::healthDescription(health.label),
            "healthDescription", "analysisLabel");
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);
    // Allows two lines of text and 4 pixels of slack: at a line spacing of 18 the limit is 40. The
    // font is measured at this moment, so a font set later does not move the limit, and text
    // beyond it is cut off.
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 4);
    card->body()->addWidget(description);
    return card;
}

QWidget *AccountOverviewTab::activityCard(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("recentActivity", "🕘", "Recent Activity",
        {.dark = dark, .tile = AppTheme::Role::WarningFill});
    auto *viewAll = new QPushButton("View All");
    viewAll->setObjectName("viewAllActivity");
    viewAll->setFlat(true);
    viewAll->setCursor(Qt::PointingHandCursor);
    viewAll->setToolTip("Open the account's statement");
    viewAll->setProperty("look", "analysisLink");
    // With the tab as context object the connection ends when the tab is destroyed, so the lambda
    // cannot run on a dead tab. It reads m_onViewAll at each click.
    connect(viewAll, &QPushButton::clicked, this, [this] {
        if (m_onViewAll)
            m_onViewAll();
    });
    card->heading()->addWidget(viewAll);
    const RowList rows = figures.recentRows(AccountAnalysisFigures::kRecentRows);
    if (rows.isEmpty()) {
        card->body()->addWidget(
            AnalysisStyle::lookLabel("📥", {}, "analysisBigGlyph"), 0, Qt::AlignHCenter);
        card->body()->addWidget(
            AnalysisStyle::lookLabel("No recent activity", "noRecentActivity", "muted"), 0,
            Qt::AlignHCenter);
    }
    for (const Row &row : rows)
        card->body()->addWidget(activityRow(row, dark));
    return card;
}

// Draws one entry as either a debit or a credit. A debit above zero makes it a debit line;
// anything else, including a missing or unreadable debit, makes it a credit line showing the
// credit value. A row with debit 0 and credit 750 thus shows a down arrow, 750 and "CR". If both
// were set, just the debit would appear.
QFrame *AccountOverviewTab::activityRow(const Row &row, bool dark)
{
    const double debit = row.value(QStringLiteral("debit")).toDouble();
    const bool debitSide = debit > 0;
    const AppTheme::Role side = debitSide ? AnalysisStyle::green() : AnalysisStyle::red();
    auto *frame = new QFrame;
    frame->setObjectName("activityRow");
    frame->setProperty("look", "analysisRow");
    auto *line = new QHBoxLayout(frame);
    line->setContentsMargins(12, 10, 12, 10);
    auto *arrow = AnalysisStyle::lookLabel(debitSide ? "⬆" : "⬇", {}, "onFill");
    AnalysisCard::applyTile(
        arrow, debitSide ? AppTheme::Role::PositiveFill : AppTheme::Role::NegativeFill, "fill", 8);
    arrow->setFixedSize(32, 32);
    arrow->setAlignment(Qt::AlignCenter);
    line->addWidget(arrow);
    auto *middle = new QVBoxLayout;
    // The fallback title depends on the key being absent. A row that has the key with an empty
    // value gets an empty title.
    const QString title = row.contains(QStringLiteral("voucherType"))
        ? row.value(QStringLiteral("voucherType")).toString()
        : QStringLiteral("Transaction");
    middle->addWidget(AnalysisStyle::lookLabel(title, "activityTitle", "strong"));
    middle->addWidget(AnalysisStyle::lookLabel(
        activityDate(row.value(QStringLiteral("date"))), "activityDate", "analysisCaption"));
    line->addLayout(middle, 1);
    auto *right = new QVBoxLayout;
    const double amount = debitSide ? debit : row.value(QStringLiteral("credit")).toDouble();
    const char *tone = debitSide ? "positive" : "negative";
    right->addWidget(
        AnalysisStyle::lookLabel(AnalysisStyle::money(amount), "activityAmount", "strong", tone), 0,
        Qt::AlignRight);
    QLabel *badge = AnalysisStyle::lookLabel(debitSide ? "DR" : "CR", "activityBadge", "sideBadge");
    AnalysisStyle::chip(badge, side);
    right->addWidget(badge, 0, Qt::AlignRight);
    line->addLayout(right);
    return frame;
}

QString AccountOverviewTab::activityDate(const QVariant &date)
{
    const auto parsed = LedgerStatement::parseDate(date);
    const QDate day = parsed ? parsed->date() : QDate::currentDate();
    // The C locale keeps the month names in English whatever language the system uses.
    return QLocale::c().toString(day, QStringLiteral("MMM dd, yyyy"));
}

} // namespace torvane
