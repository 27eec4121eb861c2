/*
 * Turns the profit and loss figures into ten section cards in five rows of two, with a comparison
 * card under each row. `contents` describes the sections for both passes: `shells` calls it with
 * empty figures to build the frames, and `fill` calls it with real ones to write the values.
 * Object names tie the passes together, so a section's name must be the same in both. `fill` also
 * creates the comparison cards and expects an area from `shells` that has not been filled yet.
 * `showOverdue` can later rewrite the overdue figures alone.
 */
#include "ui/analytics/profit_loss_sections.h"

#include "services/reports/profit_loss_insights.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/profit_loss_cards.h"
#include "ui/analytics/profit_loss_section.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Content = ProfitLossSection::Content;
using Figure = ProfitLossSection::Figure;
using Line = ProfitLossSection::Line;
using Item = ProfitLossDetails::Item;

// Keeps the order of the items. An empty list gives no lines, and the section then shows its
// "Nothing in this period" text.
QList<Line> linesOf(const QList<Item> &items)
{
    QList<Line> out;
    for (const Item &item : items)
        out.append({item.name, item.detail, ProfitLossCards::money(item.amount)});
    return out;
}

// An account brings only a name and an amount here, so each line gets the same `detail`.
QList<Line> accountLines(const QList<ProfitLossAnalytics::Account> &accounts, const QString &detail)
{
    QList<Line> out;
    for (const auto &account : accounts)
        out.append({account.name, detail, ProfitLossCards::money(account.amount)});
    return out;
}

// The noun is used exactly as given, so 3 and "Sales" make "3 Sales"; it has to be Latin-1 text.
QString count(qsizetype n, const char *noun)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(noun));
}

// Shared by `contents` and `showOverdue`, so a later rewrite formats the amount just as the first
// fill did.
Figure overdueAmount(const ProfitLossDetails::Overdue &overdue)
{
    return {QStringLiteral("Overdue Amount"), ProfitLossCards::money(overdue.amount)};
}

// The dues are aged per party, so the count is of parties, not of bills.
Figure overdueCount(const ProfitLossDetails::Overdue &overdue)
{
    return {QStringLiteral("Overdue Count"),
        overdue.parties == 1 ? QStringLiteral("1 party")
                             : QStringLiteral("%1 parties").arg(overdue.parties)};
}

// The order is part of the layout: entries 0 and 1 share the first row, 2 and 3 the second, and so
// on, and `comparisons` must list its cards in the order of these rows. Whether an entry has a
// left or right figure must not depend on the amounts, because the labels are created from the
// empty figures that `shells` passes in.
QList<Content> contents(const ProfitLossAnalytics &pl, const ProfitLossDetails &d)
{
    const auto money = &ProfitLossCards::money;
    // Revenue of 9000 over 4 bills gives an average of 2250; with no sale bills the average is
    // zero, which avoids dividing by zero.
    const Money average
        = pl.saleBills > 0 ? Money::fromDouble(pl.revenue.toDouble() / pl.saleBills) : Money();
    // Built here and not by `accountLines`, because each detail differs: it is the account's own
    // share with one decimal, such as "12.5% of expenses".
    QList<Line> expenses;
    for (const auto &account : pl.expenseAccounts)
        expenses.append({account.name,
            QString::number(pl.shareOfExpenses(account.amount), 'f', 1)
                + QStringLiteral("% of expenses"),
            money(account.amount)});
    const Money assets = ProfitLossDetails::total(d.assets);
    // Kept for two uses: the section's total, and the long-term figure, which is whatever is not
    // current. Liabilities of 80000 with 30000 current leave 50000 long-term.
    const Money liabilities = ProfitLossDetails::total(d.liabilities);
    using C = ProfitLossCards;
    return {
        {"purchaseSection", "Purchase Analysis", count(pl.purchaseBills, "Purchases"), "🛒",
            C::accent(), {"Total Purchase Amount", money(pl.purchases)}, {}, std::nullopt,
            std::nullopt, "Recent Purchases", "🧾", linesOf(d.recentPurchases)},
        {"salesSection", "Sales Analysis", count(pl.saleBills, "Sales"), "💲",
            AnalysisStyle::green(), {"Total Sales Amount", money(pl.revenue)}, {},
            Figure {"Average Sale", money(average)},
            Figure {"Growth", ProfitLossInsights::signedPercent(pl.revenueGrowth)}, "Recent Sales",
            "🏪", linesOf(d.recentSales)},
        {"payableSection", "Payable Amount", count(d.payables.size(), "Payables"), "💳", C::accent(),
            {"Total Payable Amount", money(ProfitLossDetails::total(d.payables))}, {},
            overdueAmount(d.overduePayables), overdueCount(d.overduePayables),
            "Outstanding Payables", "🕒", linesOf(d.payables)},
        {"receivableSection", "Receivable Amount", count(d.receivables.size(), "Receivables"), "👛",
            AnalysisStyle::green(),
            {"Total Receivable Amount", money(ProfitLossDetails::total(d.receivables))}, {},
            overdueAmount(d.overdueReceivables), overdueCount(d.overdueReceivables),
            "Outstanding Receivables", "🕒", linesOf(d.receivables)},
        {"gstInputSection", "GST Input", count(d.gstInput.size(), "Entries"), "📥",
            AnalysisStyle::blue(), {"Total GST Input", money(ProfitLossDetails::total(d.gstInput))},
            {}, Figure {"Purchase Value", money(pl.purchases)},
            Figure {"Claimable", money(ProfitLossDetails::total(d.gstInput))}, "Recent GST Input",
            "🧾", linesOf(d.gstInput)},
        {"gstOutputSection", "GST Output", count(d.gstOutput.size(), "Entries"), "📤",
            AnalysisStyle::purple(),
            {"Total GST Output", money(ProfitLossDetails::total(d.gstOutput))}, {},
            Figure {"Sales Value", money(pl.revenue)},
            Figure {"Payable", money(ProfitLossDetails::total(d.gstOutput))}, "Recent GST Output",
            "🧾", linesOf(d.gstOutput)},
        {"otherRevenueSection", "Other Revenue", count(pl.incomeAccounts.size(), "Sources"), "🪙",
            AnalysisStyle::green(), {"Total Other Revenue", money(pl.otherIncome)},
            "Additional Income Sources", std::nullopt, std::nullopt, "Revenue Sources", "🪙",
            accountLines(pl.incomeAccounts, QStringLiteral("Income"))},
        {"expensesSection", "Expenses", count(pl.expenseAccounts.size(), "Categories"), "💸",
            C::accent(), {"Total Expenses", money(pl.expenses)}, "Operating Expenses", std::nullopt,
            std::nullopt, "Expense Categories", "💸", expenses},
        {"liabilitiesSection", "Liabilities", count(d.liabilities.size(), "Items"), "🏦",
            C::accent(), {"Total Liabilities", money(liabilities)}, {},
            Figure {"Current Liabilities", money(d.currentLiabilities)},
            Figure {"Long-term", money(liabilities - d.currentLiabilities)}, "Liability Breakdown",
            "🏦", linesOf(d.liabilities)},
        {"assetsSection", "Assets", count(d.assets.size(), "Items"), "👛", AnalysisStyle::green(),
            {"Total Assets", money(assets)}, {}, Figure {"Current Assets", money(d.currentAssets)},
            Figure {"Depreciation", money(d.depreciation)}, "Asset Breakdown", "🏢",
            linesOf(d.assets)},
    };
}

// One card per row of `contents`, in the same order: the third, on GST, belongs to entries 4 and
// 5. A card's first side need not be the left section; Sales comes first although its section
// stands on the right.
QList<ProfitLossCards::Comparison> comparisons(
    const ProfitLossAnalytics &pl, const ProfitLossDetails &d)
{
    using C = ProfitLossCards;
    // Sums the same lists as the sections do, so both sides of a card agree with the totals shown
    // above it.
    const auto total = &ProfitLossDetails::total;
    return {
        {"netAmountCard", "Net Amount Calculation", {"Sales", AnalysisStyle::green(), pl.revenue},
            {"Purchase", C::accent(), pl.purchases}, "Sales Ahead", "Purchases Ahead"},
        {"netCashFlowCard", "Net Cash Flow Calculation",
            {"Receivable", AnalysisStyle::green(), total(d.receivables)},
            {"Payable", C::accent(), total(d.payables)}, "Positive Flow", "Negative Flow"},
        {"netGstCard", "Net GST Liability Calculation",
            {"GST Output", AnalysisStyle::purple(), total(d.gstOutput)},
            {"GST Input", AnalysisStyle::blue(), total(d.gstInput)}, "GST Payable", "GST Refund",
            false},
        {"netOtherIncomeCard", "Net Other Income Calculation",
            {"Other Revenue", AnalysisStyle::green(), pl.otherIncome},
            {"Expenses", C::accent(), pl.expenses}, "Net Gain", "Net Loss"},
        {"netWorthCard", "Net Worth Calculation",
            {"Assets", AnalysisStyle::green(), total(d.assets)},
            {"Liabilities", C::accent(), total(d.liabilities)}, "Positive Worth", "Negative Worth",
            true, true},
    };
}

} // namespace

// Rewrites only the value labels, found by the names that `ProfitLossSection` derives from its
// own, such as "payableSectionLeft" for the amount and "payableSectionRight" for the count.
// Captions, totals and lines stay as they are, and a label that is not found is skipped. It adds
// no widgets, so it can be called repeatedly.
void ProfitLossSections::showOverdue(QWidget *sections, const ProfitLossDetails &d)
{
    const std::pair<const char *, const ProfitLossDetails::Overdue &> sides[]
        = {{"payableSection", d.overduePayables}, {"receivableSection", d.overdueReceivables}};
    for (const auto &[name, overdue] : sides) {
        const QString section = QLatin1String(name);
        if (auto *left = sections->findChild<QLabel *>(section + QStringLiteral("Left")))
            left->setText(overdueAmount(overdue).value);
        if (auto *right = sections->findChild<QLabel *>(section + QStringLiteral("Right")))
            right->setText(overdueCount(overdue).value);
    }
}

// The area comes back without a parent, so the caller has to place it or own it.
QWidget *ProfitLossSections::build(const ProfitLossAnalytics &pl, const ProfitLossDetails &d)
{
    QWidget *area = shells();
    fill(area, pl, d);
    return area;
}

QWidget *ProfitLossSections::shells()
{
    auto *area = new QWidget;
    area->setObjectName("profitLossSections");
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    // Only the names, words, glyphs and colours matter at this point; the amounts are overwritten
    // by `fill`.
    const QList<Content> shapes = contents({}, {});
    // Ten contents make five rows, and the row for `pair` 2 holds entries 4 and 5. The halving
    // rounds down, so an odd entry at the end would get no section.
    for (qsizetype pair = 0; pair < shapes.size() / 2; ++pair) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(ProfitLossSection::shell(shapes.at(2 * pair)), 1);
        row->addWidget(ProfitLossSection::shell(shapes.at(2 * pair + 1)), 1);
        column->addLayout(row);
    }
    return area;
}

void ProfitLossSections::fill(
    QWidget *area, const ProfitLossAnalytics &pl, const ProfitLossDetails &d)
{
    // A content whose section is not in the area is skipped, so a name changed between the two
    // passes would leave its shell unfilled.
    for (const Content &c : contents(pl, d))
        if (auto *section = area->findChild<ProfitLossSection *>(c.name))
            section->fill(c);
    // The cast is unchecked and relies on the vertical layout that `shells` gives the area.
    auto *column = static_cast<QVBoxLayout *>(area->layout());
    const QList<ProfitLossCards::Comparison> cards = comparisons(pl, d);
    // Each card under the pair of sections it sets against each other.
    for (int pair = 0; pair < cards.size(); ++pair) {
        // Each inserted card moves the later rows down by one, which the index allows for: the
        // first card goes to 1, between rows at 0 and 2, and the next to 3. This holds only while
        // the cards go in from first to last and the column starts with nothing but the rows.
        column->insertWidget(2 * pair + 1,
            AppStyleSheet::polishApart(ProfitLossCards::comparisonCard(cards.at(pair))));
    }
}

} // namespace torvane
