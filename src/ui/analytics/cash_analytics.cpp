/*
 * Loads the cash figures for the period chosen in the bar and shows them as three rows of cards.
 * reload switches m_stack to its busy page and starts a load with a serial number; the result goes
 * to show, which stores the figures, has rebuildCards replace the cards, switches the page back
 * and emits loaded. The card builders read nothing but m_figures, so the figures have to be stored
 * before they run. A failed load takes the same path with the figures already held.
 */
#include "ui/analytics/cash_analytics.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/ledger/ledger_statement.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QBarSeries>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

using CashRole = AppTheme::Role;
// colorForAccount divides by a literal 6, the length of this table. Changing the order or the
// length gives existing accounts other colours.
constexpr CashRole kCashAccountRoles[]
    = {CashRole::Accent, CashRole::SuccessFill, CashRole::WarningFill, CashRole::AnalysisPurple,
        CashRole::NegativeFill, CashRole::AnalysisTeal};

QString cashMoney(double amount)
{
    return NumberText::indianRupees(amount);
}

// The efficiency ring: filled to its share in the accent colour on a light track.
class EfficiencyRing : public QWidget
{
public:
    explicit EfficiencyRing(double share, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_share(share)
    {
        setFixedSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 12 wide and lies half on each side of the line, so moving the ring in by 6
        // keeps the full stroke inside the widget.
        const QRectF ring = QRectF(rect()).adjusted(6, 6, -6, -6);
        painter.setPen(QPen(AppTheme::color(CashRole::Neutral, this), 12));
        painter.drawEllipse(ring);
        painter.setPen(QPen(
            AppTheme::color(CashRole::AnalyticsAccent, this), 12, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and counterclockwise.
        // 90 * 16 therefore starts at the top and the minus sign runs clockwise: a share of 0.25
        // gives -1440, a quarter turn to three o'clock, and 1.0 gives -5760, the full circle.
        painter.drawArc(ring, 90 * 16, -int(m_share * 360 * 16));
    }

private:
    // A fraction and not a percentage, used as given. It is set once; a new share gets a new ring
    // when the cards are rebuilt.
    double m_share;
};

// A card of the analytics; `info` puts the small information mark beside its title.
AnalysisCard *cashCard(
    const QString &name, const QString &glyph, const QString &title, bool info = false)
{
    auto *frame
        = new AnalysisCard(name, glyph, title, {.tile = AppTheme::Role::AnalyticsAccentEdge});
    // Position 2 puts the mark behind the first two items of the heading, ahead of whatever
    // follows them.
    if (info)
        frame->heading()->insertWidget(2, AnalysisStyle::lookLabel("ⓘ", {}, "muted"));
    return frame;
}

QLabel *centredNote(const QString &text, const QString &name)
{
    auto *label = AnalysisStyle::lookLabel(text, name, "muted");
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(80);
    return label;
}

} // namespace

// buildBody runs while the frame is being made and sets m_periodBar, m_stack and m_cards. reload
// uses the first two at once and thus has to stay the last step.
CashAnalytics::CashAnalytics(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("cashAnalytics");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "analysisScreen");
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Cash Analytics"), .wideMargin = 24}, buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    reload();
}

void CashAnalytics::registerDestination()
{
    // The factory captures nothing and makes a new screen without a parent at each call, so
    // whoever calls it has to take ownership. The constructor starts the first load by itself.
    DestinationRegistry::registerDestination(QStringLiteral("CashAnalytics"),
        [](const DestinationArgs &args) { return new CashAnalytics(args.organization); });
}

AppTheme::Role CashAnalytics::colorForAccount(const QString &name)
{
    // The colour follows from the name and not from the position in the list, so an account keeps
    // it when the order changes or the application restarts. Two names may well share a colour.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The cast matters where char is signed: a first byte of 200 would be negative and give a
    // negative index. As quint8 it gives 200 % 6 = 2, WarningFill.
    return kCashAccountRoles[quint8(digest.at(0)) % 6];
}

QWidget *CashAnalytics::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName("cashScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName("cashContent");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 8, 24);
    column->setSpacing(20);
    // Both callbacks ignore their arguments because reload asks the bar for the period itself.
    // They must not fire before this method has set m_periodBar and m_stack, which reload uses.
    m_periodBar = new AnalyticsPeriodBar(AppTheme::Role::AnalyticsAccent,
        {.afterTimeframe = [this](const QString &) { reload(); },
            .afterCustomPeriod = [this](const QDate &, const QDate &) { reload(); }});
    column->addWidget(m_periodBar, 0, Qt::AlignLeft);
    // The order of the pages is fixed: the busy card is added first and is index 0, the page with
    // the cards is index 1. reload and show select them by these numbers.
    m_stack = new QStackedWidget;
    auto *loading = new QFrame;
    loading->setObjectName("cashLoadingCard");
    loading->setProperty("look", "analysisPanel");
    auto *spinnerLayout = new QVBoxLayout(loading);
    auto *spinner = new QProgressBar;
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(200);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loading->setMinimumHeight(200);
    m_stack->addWidget(loading);
    auto *page = new QWidget;
    page->setObjectName("cashCardsPage");
    m_cards = new QVBoxLayout(page);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(20);
    m_stack->addWidget(page);
    column->addWidget(m_stack);
    // Takes the height left over, so the cards stay at the top of a tall window.
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

void CashAnalytics::reload()
{
    // Each load remembers its own number while m_loadSerial moves on with the next one. If the
    // period changes twice quickly, loads 1 and 2 both run, and the result of 1 is dropped in the
    // callback because the counter already stands at 2.
    const int serial = ++m_loadSerial;
    m_loading = true;
    m_stack->setCurrentIndex(0);
    Console::print(QStringLiteral("Loading cash analytics for company: %1")
                       .arg(m_organization.value(QStringLiteral("organizationId")).toString()));
    // Read here, before the work starts, so the job carries its own copy of the range and does not
    // touch the bar. Without a period the load gets a default DateRange.
    const auto period = m_periodBar->periodOn(QDate::currentDate());
    runAsync(
        this, [range = period.value_or(DateRange {})] { return CashAnalyticsService::load(range); },
        [this, serial](const AsyncResult<CashAnalyticsFigures> &result) {
            // An outdated result leaves everything as it is, also m_loading and the busy page,
            // since the newer load will finish them. loaded is not emitted for it.
            if (serial != m_loadSerial)
                return;
            if (!result.ok()) {
                Console::print(
                    QStringLiteral("Error loading cash analytics: %1").arg(result.error()));
                // After an error the figures of the last successful load appear again, or the
                // empty notes if there was none. Going through show also ends the busy page and
                // emits loaded, so that signal means finished and not successful.
                show(m_figures);
                return;
            }
            show(result.value());
        });
}

// `figures` may be m_figures itself, as after an error; the assignment then changes nothing.
// loaded comes last, so a listener finds the new cards and a finished loading state.
void CashAnalytics::show(const CashAnalyticsFigures &figures)
{
    m_figures = figures;
    m_loading = false;
    rebuildCards();
    m_stack->setCurrentIndex(1);
    emit loaded();
}

void CashAnalytics::rebuildCards()
{
    clearLayout(m_cards);
    // Puts one line of cards into m_cards; the number beside a card is its stretch. With 2, 1 and
    // 1 the overview gets about half of the width and each flow card a quarter.
    const auto row = [this](const QList<std::pair<QWidget *, int>> &cards) {
        auto *line = new QHBoxLayout;
        line->setSpacing(20);
        for (const auto &[card, stretch] : cards)
            line->addWidget(card, stretch);
        m_cards->addLayout(line);
    };
    row({{overviewCard(), 2}, {flowCard(true), 1}, {flowCard(false), 1}});
    row({{chartCard(), 2}, {performanceCard(), 1}});
    row({{accountsCard(), 1}, {recentCard(), 1}});
}

QWidget *CashAnalytics::overviewCard()
{
    AnalysisCard *card = cashCard("cashOverview", "💰", "Cash Analytics", true);
    QVBoxLayout *body = card->body();
    body->addWidget(AnalysisStyle::lookLabel(
        cashMoney(m_figures.netCashFlow), "cashNetFlow", "analysisDisplay"));
    body->addWidget(AnalysisStyle::lookLabel("Net cash flow", {}, "muted"));
    body->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("Cash accounts: %1").arg(m_figures.cashAccounts.size()), "cashAccountCount",
        "text"));
    return card;
}

// Builds both flow cards, so the two differ in nothing but texts, names, tone and the total they
// read. The outflow is shown as the figures hold it, without an added minus sign.
QWidget *CashAnalytics::flowCard(bool in)
{
    AnalysisCard *card = cashCard(
        in ? "cashInflow" : "cashOutflow", "💵", in ? "Cash Inflow" : "Cash Outflow", true);
    QVBoxLayout *body = card->body();
    const char *tone = in ? "positive" : "negative";
    body->addWidget(
        AnalysisStyle::lookLabel(cashMoney(in ? m_figures.totalCashIn : m_figures.totalCashOut),
            in ? "cashIn" : "cashOut", "analysisValue", tone));
    body->addWidget(
        AnalysisStyle::lookLabel(in ? "↓ Received" : "↑ Paid out", {}, "analysisLabel", tone));
    return card;
}

QWidget *CashAnalytics::chartCard()
{
    AnalysisCard *card = cashCard("cashFlowChart", "📊", "Cash Flow Over Time");
    QVBoxLayout *body = card->body();
    if (m_figures.cashFlowData.isEmpty()) {
        QLabel *note = centredNote("No data available", "cashNoFlow");
        // Raised from the note's usual 80 to the minimum height of the chart, so the row does not
        // collapse when there is no data.
        note->setMinimumHeight(300);
        body->addWidget(note);
        return card;
    }
    auto *chart = new AppChart;
    chart->setObjectName("cashFlowBars");
    chart->setMinimumHeight(300);
    QList<double> in, out;
    QStringList months;
    double high = 0;
    // One pass fills three lists that have to stay equally long, because bars and labels are
    // matched by position. Amounts become thousands, 45000 being drawn as 45, and `high` follows
    // the tallest bar of either kind for the axis, which starts at 0.
    for (const Row &month : m_figures.cashFlowData) {
        in.append(month.value("cash_in").toDouble() / 1000.0);
        out.append(month.value("cash_out").toDouble() / 1000.0);
        high = std::max({high, in.last(), out.last()});
        // The month is expected as year and month, such as "2024-03"; the added "-01" makes it a
        // full ISO date that prints as "Mar". A text that cannot be read gives an invalid date and
        // so an empty label, while its bars remain.
        months.append(QDate::fromString(month.value("month").toString() + "-01", Qt::ISODate)
                          .toString("MMM"));
    }
    chart->addGroupedBars(
        {{"Cash in", CashRole::SuccessFill}, {"Cash out", CashRole::NegativeFill}}, {in, out});
    chart->setThousandsAxis(0, high);
    chart->setBarLabels(months);
    body->addWidget(chart);
    return card;
}

QWidget *CashAnalytics::performanceCard()
{
    AnalysisCard *card = cashCard("cashPerformance", "🎯", "Cash Performance", true);
    QVBoxLayout *body = card->body();
    // A fraction: the ring takes it directly, the label multiplies it by 100, so 0.256 reads
    // "25.6%".
    const double efficiency
        = CashAnalyticsService::efficiency(m_figures.totalCashIn, m_figures.totalCashOut);
    auto *ring = new EfficiencyRing(efficiency);
    ring->setObjectName("cashEfficiencyRing");
    // The layout belongs to the ring itself, so share and caption lie over the painted circle; the
    // stretch above and below centres them.
    auto *inRing = new QVBoxLayout(ring);
    auto *share = AnalysisStyle::lookLabel(
        QString::number(efficiency * 100, 'f', 1) + u'%', "cashEfficiency", "analysisHeading");
    share->setAlignment(Qt::AlignCenter);
    inRing->addStretch(1);
    inRing->addWidget(share);
    auto *caption = AnalysisStyle::lookLabel("Efficiency", {}, "analysisCaption");
    caption->setAlignment(Qt::AlignCenter);
    inRing->addWidget(caption);
    inRing->addStretch(1);
    body->addWidget(ring, 0, Qt::AlignCenter);
    auto *ratio = new QHBoxLayout;
    ratio->addWidget(AnalysisStyle::lookLabel("In/Out Ratio", {}, "text"));
    ratio->addStretch(1);
    ratio->addWidget(AnalysisStyle::lookLabel(
        CashAnalyticsService::ratioText(m_figures.totalCashIn, m_figures.totalCashOut), "cashRatio",
        "strong"));
    body->addLayout(ratio);
    return card;
}

QWidget *CashAnalytics::accountsCard()
{
    AnalysisCard *card = cashCard("cashAccounts", "👛", "Cash Accounts");
    QVBoxLayout *body = card->body();
    if (m_figures.cashAccounts.isEmpty()) {
        body->addWidget(centredNote("No cash accounts found", "cashNoAccounts"));
        return card;
    }
    for (int i = 0; i < m_figures.cashAccounts.size(); ++i) {
        const Row &account = m_figures.cashAccounts.at(i);
        const QString name = account.value("account_name").toString();
        const double balance = account.value("balance").toDouble();
        auto *line = new QHBoxLayout;
        QLabel *dot = AnalysisStyle::label("●", {});
        // The dot carries the account's own colour, while the balance below is coloured by its
        // sign, with 0 counted as positive.
        AnalysisStyle::paint(dot, "ink", colorForAccount(name));
        line->addWidget(dot);
        auto *texts = new QVBoxLayout;
        texts->addWidget(AnalysisStyle::lookLabel(
            name, QStringLiteral("cashAccount%1Name").arg(i + 1), "strong"));
        texts->addWidget(AnalysisStyle::lookLabel(cashMoney(balance),
            QStringLiteral("cashAccount%1Balance").arg(i + 1), "text",
            balance < 0 ? "negative" : "positive"));
        line->addLayout(texts, 1);
        body->addLayout(line);
    }
    return card;
}

QWidget *CashAnalytics::recentCard()
{
    AnalysisCard *card = cashCard("cashRecent", "🧾", "Recent Cash Transactions");
    QVBoxLayout *body = card->body();
    if (m_figures.recentTransactions.isEmpty()) {
        body->addWidget(centredNote("No recent cash transactions found", "cashNoRecent"));
        return card;
    }
    // Used for both the amount and the type column so that they agree. Only the exact text
    // "Inflow" counts as positive; another spelling or a missing type is coloured negative.
    const auto typeColor = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value("type").toString() == QLatin1String("Inflow") ? CashRole::Positive
                                                                       : CashRole::Negative;
    };
    CentralizedDataTable::Config config;
    config.columns = {
        {.label = "Date",
            .key = "transaction_date",
            .flex = 2,
            .formatter =
                [](const QVariant &value) {
                    // An unreadable date leaves the cell empty, and the row stays in the table.
                    const auto date = LedgerStatement::parseDate(value);
                    return date ? date->toString("dd/MM/yyyy") : QString();
                }},
        {.label = "Voucher", .key = "voucher_no", .flex = 2},
        {.label = "Account", .key = "account", .flex = 2},
        {.label = "Description", .key = "description", .flex = 3},
        {.label = "Amount",
            .key = "amount",
            .flex = 2,
            .isNumeric = true,
            .formatter = [](const QVariant &value) { return cashMoney(value.toDouble()); },
            .cellRole = typeColor},
        {.label = "Type", .key = "type", .flex = 2, .chip = true, .cellRole = typeColor},
    };
    config.rows = m_figures.recentTransactions;
    config.showIndexColumn = false;
    // 60 for each row and 60 once more on top: 10 rows give 660. The table thus grows with its
    // rows, and the page around it does the scrolling.
    config.height = 60 * (int(config.rows.size()) + 1);
    auto *table = new CentralizedDataTable(config);
    table->setObjectName("cashRecentTable");
    body->addWidget(table);
    return card;
}

} // namespace torvane
