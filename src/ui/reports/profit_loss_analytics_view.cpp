/*
 * Builds the whole analytics page anew from one profit and loss statement. setStatement() clears
 * the column and adds the sections from top to bottom, each made by a method that returns a new
 * widget. Between statements only m_trend and m_ring are kept, and trendSection() and
 * expenseSection() point them at new charts each time. Most sections start from sectionCard() and
 * reach its layout again through columnOf(). Amounts stay Money until a chart needs doubles.
 */
#include "ui/reports/profit_loss_analytics_view.h"

#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/text_look.h"
#include "ui/reports/profit_loss_look.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPushButton>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using ProfitLook = ProfitLossLook;
using Group = ProfitLossStatement::Group;

// The hues the expense categories take in turn.
constexpr ProfitLook::Hue kPalette[] = {ProfitLook::kBlue, ProfitLook::kGreen, ProfitLook::kAmber,
    ProfitLook::kRed, BalanceSheetLook::purple, BalanceSheetLook::cyan,
    {"reportLime", AppTheme::Role::ReportLime}, {"reportOrange", AppTheme::Role::ReportOrange}};

// Starts over after the eighth hue, so the ninth category (index 8) is blue like the first. The
// ring and the category list both call this with the group's index, which is what keeps a slice
// and its row in one colour. The index must not be negative.
const ProfitLook::Hue &paletteColor(qsizetype index)
{
    return kPalette[index % std::size(kPalette)];
}

// `ink` is a tone of the application's sheet, `bold` its weight.
QLabel *namedFigure(
    const QString &text, const char *objectName, const char *ink = "text", bool bold = false)
{
    QLabel *label = AnalysisStyle::label(text, QLatin1String(objectName));
    TextLook::set(label, ink, bold);
    return label;
}

// Makes the titled frame a section is built in. The heading's object name is `objectName` with
// "Title" added. The card must keep a QVBoxLayout, because columnOf() relies on it.
QFrame *sectionCard(const char *objectName, const QString &title, const QString &subtitle)
{
    QFrame *card = ProfitLook::card(QLatin1String(objectName));
    auto *column = new QVBoxLayout(card);
    column->addWidget(
        ProfitLook::heading(title, QLatin1String(objectName) + QStringLiteral("Title")));
    // Sections without a subtitle pass an empty one and get no label, so no blank line is left
    // under the heading.
    if (!subtitle.isEmpty())
        column->addWidget(namedFigure(subtitle, "plSectionSubtitle", "muted"));
    return card;
}

QVBoxLayout *columnOf(QFrame *card)
{
    // The cast isn't checked at run time, so this is only for cards made by sectionCard().
    return static_cast<QVBoxLayout *>(card->layout());
}

// Lists the root with its total first and then one row for each group. The total is the caller's
// and isn't summed from the groups here; with no groups the root line stands alone.
QWidget *breakdown(const QString &title, const QString &root, Money total,
    const QList<Group> &groups, const ProfitLook::Hue &color, const char *objectName)
{
    QFrame *card = sectionCard(objectName, title, {});
    QList<std::pair<QString, Money>> lines {{root, total}};
    for (const Group &group : groups)
        lines.append({group.name, group.value});
    for (const auto &[name, value] : lines) {
        QPushButton *row
            = ProfitLook::row(QStringLiteral("●"), name, ProfitLook::signedForm(value), false);
        // Both labels are found by name inside the row and used without a test, so
        // ProfitLossLook::row() has to go on naming them this way.
        row->findChild<QLabel *>("plRowGlyph")->setProperty("ink", color.tone);
        row->findChild<QLabel *>("plRowAmount")->setProperty("ink", color.tone);
        columnOf(card)->addWidget(row);
    }
    // The two breakdown cards stand side by side; when one has fewer rows, the stretch keeps them
    // at the top.
    columnOf(card)->addStretch(1);
    return card;
}

} // namespace

ProfitLossAnalyticsView::ProfitLossAnalyticsView(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName("plAnalyticsView");
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
}

QString ProfitLossAnalyticsView::percent(double share)
{
    // Takes a figure that is already in percent: 12.34 becomes "12.3%".
    return QString::number(share, 'f', 1) + QStringLiteral("%");
}

// Can be called again with another statement; nothing is updated in place. The order of the calls
// below is the order of the sections on the page.
void ProfitLossAnalyticsView::setStatement(
    const ProfitLossStatement &statement, const QString &period)
{
    // From here until the trend and expense sections are built, m_trend and m_ring still hold the
    // charts of the previous statement.
    clearLayout(m_column);
    m_column->addWidget(ratioCards(statement));
    m_column->addWidget(trendSection(statement, period));
    m_column->addWidget(expenseSection(statement));
    m_column->addWidget(breakdowns(statement));
    m_column->addWidget(healthSection(statement));
    m_column->addWidget(recommendations());
    // Added after the last section each time, so spare height gathers at the bottom and doesn't
    // pull the sections apart.
    m_column->addStretch(1);
}

QWidget *ProfitLossAnalyticsView::ratioCards(const ProfitLossStatement &statement)
{
    auto *holder = new QWidget;
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    // Each entry holds the amount itself; the loop turns it into a percentage through
    // shareOfRevenue(). All three cards so have the same base, and a period without revenue is
    // left to that method.
    const struct
    {
        const char *caption, *objectName;
        Money figure;
        ProfitLook::Hue color;
    } cards[] = {
        {"Gross Profit Margin", "plGrossMargin", statement.grossProfit, ProfitLook::kGreen},
        {"Net Profit Margin", "plNetMargin", statement.netProfit, ProfitLook::kBlue},
        {"Expense Ratio", "plExpenseRatio", statement.costs(), ProfitLook::kAmber},
    };
    for (const auto &card : cards)
        line->addWidget(ProfitLook::tile(QLatin1String(card.caption),
                            percent(statement.shareOfRevenue(card.figure)), card.color,
                            QLatin1String(card.objectName)),
            1);
    return holder;
}

// Shows the statement as a single period: two summary tiles, a chart with one point for each
// curve, and the insight tiles. `period` is the label under that point.
QWidget *ProfitLossAnalyticsView::trendSection(
    const ProfitLossStatement &statement, const QString &period)
{
    QFrame *card = sectionCard("plTrendSection", QStringLiteral("Revenue vs Expenses Analysis"),
        QStringLiteral("Current period analysis"));
    QVBoxLayout *column = columnOf(card);
    const Money revenue = statement.revenue();
    const Money costs = statement.costs();
    auto *summary = new QHBoxLayout;
    summary->addWidget(ProfitLook::tile(QStringLiteral("Revenue"), ProfitLook::signedForm(revenue),
        ProfitLook::kGreen, QStringLiteral("plRevenue")));
    summary->addWidget(ProfitLook::tile(QStringLiteral("Expenses"), ProfitLook::signedForm(costs),
        ProfitLook::kRed, QStringLiteral("plExpenses")));
    column->addLayout(summary);

    m_trend = new AppChart;
    m_trend->setObjectName("plTrendChart");
    m_trend->setMinimumHeight(300);
    // The 0.0 keeps the result from going below zero when both amounts are negative. Revenue of
    // 500 and costs of 800 give 800.
    const double top = std::max({0.0, revenue.toDouble(), costs.toDouble()});
    if (top > 0) {
        const double net = statement.netProfit.toDouble();
        // A curve with one value has no line to draw, so the dots are what makes it visible.
        m_trend->addCurve({revenue.toDouble()}, ProfitLook::kGreen.role, {.dots = true})
            ->setName("Revenue");
        m_trend->addCurve({costs.toDouble()}, ProfitLook::kRed.role, {.dots = true})
            ->setName("Expenses");
        m_trend->addCurve({net}, ProfitLook::kBlue.role, {.dots = true, .area = true})
            ->setName("Net Profit");
        // The axis reaches below zero only for a loss: a net profit of -300 with a top of 800 runs
        // from -300 to 800, while a net profit of 200 starts at 0.
        m_trend->setMoneyAxis(std::min(0.0, net), top);
        m_trend->setPointLabels({period});
    }
    // With nothing above 0 there is no scale to draw on.
    m_trend->setEmpty(top <= 0, QStringLiteral("No revenue or expenses to chart yet"));
    column->addWidget(m_trend);

    // The period is one point, so the averages are its figures and there is no growth to show.
    auto *insights = new QHBoxLayout;
    insights->addWidget(ProfitLook::tile(QStringLiteral("Avg Revenue"),
        ProfitLook::signedForm(revenue), ProfitLook::kGreen, QStringLiteral("plAvgRevenue")));
    insights->addWidget(ProfitLook::tile(QStringLiteral("Avg Expenses"),
        ProfitLook::signedForm(costs), ProfitLook::kRed, QStringLiteral("plAvgExpenses")));
    insights->addWidget(ProfitLook::tile(QStringLiteral("Revenue Growth"), QStringLiteral("↑ 0.0%"),
        ProfitLook::kGreen, QStringLiteral("plRevenueGrowth")));
    column->addWidget(ProfitLook::heading(QStringLiteral("Key Insights"), "plKeyInsights"));
    column->addLayout(insights);
    return card;
}

// Sets the ring beside the list of categories and puts three summary tiles below. Both walk
// expenseGroups in the same order, so index i means the same group in each.
QWidget *ProfitLossAnalyticsView::expenseSection(const ProfitLossStatement &statement)
{
    QFrame *card = sectionCard("plExpenseSection", QStringLiteral("Expense Distribution"),
        QStringLiteral("Visual breakdown of all expense categories"));
    QVBoxLayout *column = columnOf(card);
    const QList<Group> &groups = statement.expenseGroups;
    auto *panel = new QHBoxLayout;
    auto *ringColumn = new QVBoxLayout;
    m_ring = new AppChart;
    m_ring->setObjectName("plExpenseRing");
    m_ring->setMinimumSize(240, 240);
    const Money total = statement.totalExpenses();
    // Filled for every group, but handed to the ring only when the total is above 0. Otherwise the
    // ring gets an empty list, and the total is still written below it.
    QList<AppChart::Slice> slices;
    for (qsizetype i = 0; i < groups.size(); ++i)
        slices.append({groups[i].value.toDouble(), paletteColor(i).role, groups[i].name});
    // A total not above 0 has no shares to draw.
    m_ring->addDoughnut(total > Money() ? slices : QList<AppChart::Slice> {}, 0.6)->setPieSize(0.9);
    ringColumn->addWidget(m_ring);
    QLabel *totalFigure = namedFigure(ProfitLook::plain(total), "plExpenseTotal", "text", true);
    totalFigure->setProperty("textSize", TypeScale::name(TypeScale::Size::Title));
    ringColumn->addWidget(totalFigure, 0, Qt::AlignHCenter);
    ringColumn->addWidget(
        namedFigure(QStringLiteral("Total"), "plExpenseTotalCaption"), 0, Qt::AlignHCenter);
    // Ring and list share the width 2 to 3.
    panel->addLayout(ringColumn, 2);

    auto *list = new QVBoxLayout;
    list->addWidget(ProfitLook::heading(QStringLiteral("Expense Categories"), "plCategoriesTitle"));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const char *color = paletteColor(i).tone;
        auto *row = new QFrame;
        row->setObjectName("plCategoryRow");
        // All the rows have the same object name, so this property is what tells one category's
        // row from another's.
        row->setProperty("rowName", groups[i].name);
        auto *line = new QHBoxLayout(row);
        // A label without text; `look` and `hue` leave its appearance to the style sheet.
        QLabel *swatch = namedFigure(QString(), "plCategorySwatch");
        swatch->setProperty("look", "plSwatch");
        swatch->setProperty("hue", color);
        line->addWidget(swatch);
        line->addWidget(namedFigure(groups[i].name, "plCategoryName"), 1);
        // Share and amount take the category's hue, as the swatch does, while the name keeps the
        // ordinary text tone.
        line->addWidget(namedFigure(
            percent(statement.shareOfExpenses(groups[i])) + " of total", "plCategoryShare", color));
        line->addWidget(
            namedFigure(ProfitLook::signedForm(groups[i].value), "plCategoryAmount", color, true));
        list->addWidget(row);
    }
    list->addStretch(1);
    panel->addLayout(list, 3);
    column->addLayout(panel);

    // Either pointer can be null, and its tile then says "N/A". They are used only while the tiles
    // are built and aren't kept.
    const Group *highest = statement.highestExpense();
    const Group *lowest = statement.lowestExpense();
    auto *stats = new QHBoxLayout;
    stats->addWidget(ProfitLook::tile(QStringLiteral("Highest Expense"),
        highest ? highest->name : QStringLiteral("N/A"), ProfitLook::kRed,
        QStringLiteral("plHighestExpense")));
    stats->addWidget(ProfitLook::tile(QStringLiteral("Lowest Expense"),
        lowest ? lowest->name : QStringLiteral("N/A"), ProfitLook::kGreen,
        QStringLiteral("plLowestExpense")));
    stats->addWidget(ProfitLook::tile(QStringLiteral("Average per Category"),
        ProfitLook::plain(statement.averageExpense()), ProfitLook::kBlue,
        QStringLiteral("plAverageExpense")));
    column->addLayout(stats);
    return card;
}

// Puts income and expenses side by side at equal widths. The totals come from totalIncome() and
// totalExpenses(), whereas the trend section asks for revenue() and costs(), so don't presume the
// figures equal when changing one of them.
QWidget *ProfitLossAnalyticsView::breakdowns(const ProfitLossStatement &statement)
{
    auto *holder = new QWidget;
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    line->addWidget(breakdown(QStringLiteral("Revenue Breakdown"),
                        QLatin1String(ProfitLossStatement::incomeRoot), statement.totalIncome(),
                        statement.incomeGroups, ProfitLook::kGreen, "plRevenueBreakdown"),
        1);
    line->addWidget(breakdown(QStringLiteral("Expense Breakdown"),
                        QLatin1String(ProfitLossStatement::expensesRoot), statement.totalExpenses(),
                        statement.expenseGroups, ProfitLook::kRed, "plExpenseBreakdown"),
        1);
    return holder;
}

QWidget *ProfitLossAnalyticsView::healthSection(const ProfitLossStatement &statement)
{
    QFrame *card
        = sectionCard("plHealthSection", QStringLiteral("Financial Health Indicators"), {});
    auto *line = new QHBoxLayout;
    const Money revenue = statement.revenue();
    // Each sign has a text for either outcome and a test. The tests are strict: a net profit of
    // exactly 0 reads "Needs Attention", revenue of 0 reads "No Revenue", and costs of 500 against
    // revenue of 500 read "High".
    const struct
    {
        const char *label, *objectName, *good, *bad;
        ProfitLook::Hue badColor;
        bool holds;
    } signs[] = {
        {"Profitability", "plHealthProfitability", "Good", "Needs Attention", ProfitLook::kAmber,
            statement.netProfit > Money()},
        {"Revenue Growth", "plHealthRevenue", "Positive", "No Revenue", ProfitLook::kRed,
            revenue > Money()},
        {"Expense Control", "plHealthExpenses", "Controlled", "High", ProfitLook::kRed,
            statement.costs() < revenue},
    };
    // A sign that holds is green whichever it is; `badColor` counts only when it fails, amber for
    // profitability and red for the other two.
    for (const auto &sign : signs)
        line->addWidget(ProfitLook::tile(QLatin1String(sign.label),
            QLatin1String(sign.holds ? sign.good : sign.bad),
            sign.holds ? ProfitLook::kGreen : sign.badColor, QLatin1String(sign.objectName)));
    columnOf(card)->addLayout(line);
    return card;
}

// Takes no statement: the advice is fixed text and the same for every period, though it is rebuilt
// along with the other sections.
QWidget *ProfitLossAnalyticsView::recommendations()
{
    QFrame *card = sectionCard("plRecommendations", QStringLiteral("Recommendations"), {});
    const struct
    {
        const char *title, *text;
        ProfitLook::Hue color;
    } items[] = {
        {"Optimize Expenses", "Review and reduce unnecessary expenses to improve profitability",
            ProfitLook::kGreen},
        {"Increase Revenue", "Focus on sales growth and explore new revenue streams",
            ProfitLook::kBlue},
        {"Monitor Cash Flow", "Keep track of cash inflows and outflows regularly",
            ProfitLook::kAmber},
    };
    // Each entry adds two labels straight to the card, the title in its hue and the text muted, so
    // another piece of advice needs only another entry above.
    for (const auto &item : items) {
        columnOf(card)->addWidget(
            namedFigure(QLatin1String(item.title), "plRecommendationTitle", item.color.tone, true));
        columnOf(card)->addWidget(
            namedFigure(QLatin1String(item.text), "plRecommendationText", "muted"));
    }
    return card;
}

} // namespace torvane
