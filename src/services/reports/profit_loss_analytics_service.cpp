/*
 * Builds the profit and loss of a period, and the lists shown beside it, from totals the store has
 * summed. compute() folds account rows into debit-less-credit balances by account name, has
 * ProfitLossRule sort them into sales, purchases, other income and expenses, and adds what the
 * stock gained at cost. detailsOf() works from that finished result, taking its period and
 * balances, and reads the bills, party balances, balance sheet and dues itself. Both public
 * getters check the sign-in and the period first, and turn a std::exception into a logged failure
 * and an empty result, so half-filled figures are never returned.
 */
#include "profit_loss_analytics_service.h"

#include "cloud/client/supabase_service.h"
#include "core/account_name_normalizer.h"
#include "core/console.h"
#include "services/base/account_resolver.h"
#include "services/base/kept_lookups.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/account_service.h"
#include "services/ledger/chart_categories.h"
#include "services/ledger/party_due.h"
#include "services/ledger/party_dues_service.h"
#include "services/masters/asset_service.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/balance_sheet_statement.h"
#include "services/reports/group_ledger_service.h"
#include "services/reports/profit_loss_rule.h"
#include "services/stock/centralized_stock_service.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <exception>

namespace torvane {

namespace {

using cloud::Order;
using Line = ProfitLossRule::Line;
using Balances = QHash<QString, Money>;

QVariantMap periodParams(const DateRange &period)
{
    return {{QStringLiteral("p_from"), period.from.toString(Qt::ISODate)},
        {QStringLiteral("p_to"), period.to.toString(Qt::ISODate)}};
}

// Debit minus credit by account name of store totals rows; lines of no known account are left
// out, as the balance sheet leaves them.
void addTo(Balances &balances, const Row &row, const AccountResolver &resolver)
{
    const auto id = AccountResolver::idFromKey(resolver.keyOfEntry(row));
    // `account` ends up null both when the entry gives no id and when the id is not among the
    // accounts read.
    const Row *account = id ? resolver.account(*id) : nullptr;
    if (!account)
        return;
    // A missing name starts at zero, so several rows of one account add up: a debit of 500, then
    // credits of 200 and 400, leave -100. A credit balance is therefore negative here, and
    // ProfitLossRule::shown() turns it for display.
    balances[account->value(QStringLiteral("account_name")).toString()]
        += Money::fromDouble(row.value(QStringLiteral("debit_amount")).toDouble())
        - Money::fromDouble(row.value(QStringLiteral("credit_amount")).toDouble());
}

// What the stock gained at cost between two valuations, less the opening stock brought in
// between them, which came without a voucher.
Money stockGain(const CentralizedStockService::Valuation &before,
    const CentralizedStockService::Valuation &after)
{
    // If the value goes from 1000 to 1500 while the opening value goes from 0 to 300, the gain is
    // 200. Without the deduction the 300 would count as profit.
    return after.value - before.value - (after.openingValue - before.openingValue);
}

// The net profit of any set of totals. Cost of goods is the purchases less the stock's gain, so
// the gain is added: sales 900, purchases 600, gain 200, other income 50 and expenses 100 make
// 450. It has to agree with ProfitLossAnalytics::netProfit(), because compute() compares the two
// for the profit's growth.
Money netOf(const ProfitLossRule::Totals &t, Money gain)
{
    return t.sales - t.purchases + gain + t.otherIncome - t.expenses;
}

// The accounts the rule puts on `line`, largest shown amount first. An account whose entries
// cancel out is still listed, at 0.
QList<ProfitLossAnalytics::Account> linesOf(
    const ProfitLossRule &rule, const Balances &balances, Line line)
{
    QList<ProfitLossAnalytics::Account> out;
    for (auto it = balances.cbegin(); it != balances.cend(); ++it)
        if (rule.lineOf(it.key()) == line)
            out.append({it.key(), ProfitLossRule::shown(line, it.value())});
    // A QHash has no fixed order, so equal amounts are ordered by name to give the same list every
    // time.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return out;
}

QList<ProfitLossAnalytics::Product> topProducts(const DateRange &period)
{
    QList<ProfitLossAnalytics::Product> sold;
    QVariantMap params = periodParams(period);
    params.insert(QStringLiteral("p_kind"), QStringLiteral("sales"));
    for (const Row &row : db().rpcRows(QStringLiteral("trade_product_totals"), params)) {
        // Rows of another kind are skipped here, whatever the call returns for the `p_kind` asked.
        if (row.value(QStringLiteral("kind")).toString() != QLatin1String("sales"))
            continue;
        const QString name = row.value(QStringLiteral("product")).toString();
        sold.append({name.isEmpty() ? QStringLiteral("Unnamed") : name,
            Money::fromDouble(row.value(QStringLiteral("amount")).toDouble())});
    }
    std::stable_sort(sold.begin(), sold.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    // Up to four products are returned as they are. Folding starts at five, where the fourth and
    // fifth become one "Others" entry, so that entry stands for at least two products.
    if (sold.size() <= 4)
        return sold;
    ProfitLossAnalytics::Product rest {QString::fromLatin1(ProfitLossAnalytics::others), {}};
    for (qsizetype i = 3; i < sold.size(); ++i)
        rest.amount += sold.at(i).amount;
    return sold.mid(0, 3) << rest;
}

// The bills of a period by their date, both days included.
cloud::Query billsOf(const QString &table, const QString &userId, const DateRange &period)
{
    // The upper bound is the day after the last one, excluded, so a bill with a time of day on the
    // last day is still found. April 2025 becomes from 2025-04-01 up to, not including,
    // 2025-05-01.
    return SignedInOwner::from(table, userId)
        .gte(TradeColumns::voucherDate, period.from.toString(Qt::ISODate))
        .lt(TradeColumns::voucherDate, period.to.addDays(1).toString(Qt::ISODate));
}

// Needs a valid period, which getAnalytics() checks. A failed read is not handled here but left to
// throw to that caller.
ProfitLossAnalytics compute(const QString &userId, const DateRange &period)
{
    ProfitLossAnalytics out;
    out.period = period;
    const RowList accounts = AccountService::getAccounts();
    const ProfitLossRule rule(accounts, AccountService::loadGroupAccounts());
    const AccountResolver resolver(accounts);

    Balances whole;
    QMap<QString, Balances> byMonth;
    // Each row is added twice, to the whole period and to its own month, so one read serves both
    // the period's figures and the monthly ones.
    for (const Row &row :
        db().rpcRows(QStringLiteral("account_monthly_totals"), periodParams(period))) {
        addTo(whole, row, resolver);
        addTo(byMonth[row.value(QStringLiteral("month")).toString()], row, resolver);
    }
    const ProfitLossRule::Totals totals = rule.totals(whole);
    out.revenue = totals.sales;
    out.purchases = totals.purchases;
    out.otherIncome = totals.otherIncome;
    out.expenses = totals.expenses;
    out.balances = whole;
    out.salesAccounts = linesOf(rule, whole, Line::Sales);
    out.purchaseAccounts = linesOf(rule, whole, Line::Purchases);
    out.incomeAccounts = linesOf(rule, whole, Line::OtherIncome);
    out.expenseAccounts = linesOf(rule, whole, Line::Expenses);

    // Month by month, each valued at its own end (the period's end for the last), after the
    // stock as the period before began and as this one began.
    const DateRange previous = ProfitLossAnalyticsService::previousPeriod(period);
    // As used below, the list starts with the valuation at the earlier period's start, then the
    // one at this period's start, then one for each month's end. April to June gives five entries.
    QList<CentralizedStockService::Valuation> stock
        = CentralizedStockService::valuationsAtMonthEnds(
            userId, period.from, period.to, previous.from);
    // Taken out so that index 0 is this period's start and index i the end of its i-th month,
    // which the loop relies on.
    const CentralizedStockService::Valuation pastStart = stock.takeFirst();
    // A reference into the list, so it must be taken after takeFirst(), and the list must not
    // change while `start` is in use.
    const auto &start = stock.first();
    for (qsizetype i = 1; i < stock.size(); ++i) {
        // Entry 1 belongs to the month of `period.from`. addMonths() falls back to a shorter
        // month's last day, so a period starting on 31 January still steps to February and not
        // into March.
        const QDate month = period.from.addMonths(int(i - 1));
        // The key must have the same form as the rows' `month` text, as in "2025-04". A month
        // without rows yields empty balances and so no voucher amounts, but its stock gain still
        // counts.
        const ProfitLossRule::Totals t
            = rule.totals(byMonth.value(month.toString(QStringLiteral("yyyy-MM"))));
        // Each month gains from the valuation before it to its own, so the months' gains add up to
        // the whole period's gain.
        out.months.append({QDate(month.year(), month.month(), 1), t.sales,
            netOf(t, stockGain(stock.at(i - 1), stock.at(i)))});
    }
    // The opening stock brought in during the period is moved to its start, which keeps it out of
    // the profit: 1000 at the start and 300 brought in make 1300, and against a closing stock of
    // 1500 the gain is 200, the same as stockGain() finds.
    out.openingStock = start.value + (stock.last().openingValue - start.openingValue);
    out.closingStock = stock.last().value;

    Balances earlier;
    // The earlier period is only compared as a whole, so its totals are read without months.
    for (const Row &row : db().rpcRows(QStringLiteral("account_totals"), periodParams(previous)))
        addTo(earlier, row, resolver);
    const ProfitLossRule::Totals past = rule.totals(earlier);
    out.previousExpenses = past.expenses;
    out.revenueGrowth = ProfitLossAnalytics::growth(out.revenue, past.sales);
    // netProfit() works from the fields of `out`, so revenue, purchases, both stocks, other income
    // and expenses must be set by now. The earlier period ends the day before this one starts, so
    // `start` serves as its closing valuation.
    out.profitGrowth
        = ProfitLossAnalytics::growth(out.netProfit(), netOf(past, stockGain(pastStart, start)));
    out.products = topProducts(period);
    out.saleBills = int(billsOf(TradeColumns::sales, userId, period).count());
    out.purchaseBills = int(billsOf(TradeColumns::purchases, userId, period).count());
    return out;
}

using Item = ProfitLossDetails::Item;

void largestFirst(QList<Item> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
}

// The five newest bills of the period, newest first, with their item count.
struct Bills
{
    // References, not copies: the strings passed in must outlive the object.
    const QString &table;
    const QString &party;
    const QString &items;
};

QList<Item> newestBills(const QString &userId, const DateRange &period, const Bills &bills)
{
    QList<Item> out;
    const QString &items = bills.items;
    // The items are asked for as a nested list of ids, there only to be counted. Bills with the
    // same voucher date are ordered by id, so the five chosen do not vary between reads.
    for (const Row &row : billsOf(bills.table, userId, period)
                              .select(QStringLiteral("id, voucher_date, total_amount, %1, %2(id)")
                                          .arg(bills.party, items))
                              .order(TradeColumns::voucherDate, Order::Desc)
                              .order(TradeColumns::id, Order::Desc)
                              .limit(5)
                              .execute()) {
        const qsizetype count = row.value(items).toList().size();
        const QString party = row.value(bills.party).toString();
        // The detail reads like "3 items • 5/4/2025", or "1 item" for one. Only the first ten
        // characters of the date are parsed, which drops any time after the day.
        out.append({party.isEmpty() ? QStringLiteral("Unnamed party") : party,
            QStringLiteral("%1 item%2 • %3")
                .arg(count)
                .arg(count == 1 ? "" : "s")
                .arg(QDate::fromString(
                    row.value(TradeColumns::voucherDate).toString().left(10), Qt::ISODate)
                         .toString(QStringLiteral("d/M/yyyy"))),
            Money::fromDouble(row.value(TradeColumns::totalAmount).toDouble())});
    }
    return out;
}

// The parties of a group with a balance on the given side (+1 debit, -1 credit) at `day`, from
// the accounts and group accounts already read.
QList<Item> partiesOwing(const QString &group, const Balances &atEnd, int side,
    const RowList &accounts, const RowList &groups)
{
    QList<Item> out;
    for (const QString &name :
        GroupLedgerService::accountsInGroupRecursive(group, accounts, groups)) {
        // A creditor at -700 becomes 700 on side -1, while one with a debit balance turns negative
        // and is left out. An account without entries reads as zero and is left out too.
        const Money balance = side > 0 ? atEnd.value(name) : -atEnd.value(name);
        if (balance > Money())
            out.append({name, group, balance});
    }
    largestFirst(out);
    return out;
}

// What the dues ageing (`aged`) finds overdue among the listed parties, so that the overdue part
// never takes in an account the section does not list.
ProfitLossDetails::Overdue overdueAmong(const QList<Item> &listed, const QList<PartyDue> &aged)
{
    QSet<QString> names;
    // Both sides go through the same normalizer, so a name need not be spelled identically in the
    // accounts and in the dues to match.
    for (const Item &item : listed)
        names.insert(AccountNameNormalizer::normalize(item.name));
    ProfitLossDetails::Overdue out;
    for (const PartyDue &due : aged) {
        if (!due.isOverdue || !names.contains(AccountNameNormalizer::normalize(due.accountName)))
            continue;
        out.amount += due.balance;
        ++out.parties;
    }
    return out;
}

// The period's tax of the "Duties & Taxes" accounts, output (credit) or input (debit) by the
// account's GST type, else by its name.
void addTaxes(ProfitLossDetails &details, const RowList &accounts, const Balances &balances)
{
    for (const Row &account : accounts) {
        // Only accounts placed directly in this group are taken, not those of a group beneath it.
        if (account.value(QStringLiteral("group_account")).toString()
            != QLatin1String("Duties & Taxes"))
            continue;
        const QString name = account.value(QStringLiteral("account_name")).toString();
        const QString type = account.value(QStringLiteral("gst_type")).toString();
        // A GST type, when set, decides alone, and the name is looked at only when the type is
        // empty. An account with some other type lands in neither list.
        const bool output = type.isEmpty()
            ? name.contains(QLatin1String("output"), Qt::CaseInsensitive)
            : type == QLatin1String("Output");
        const bool input = type.isEmpty()
            ? name.contains(QLatin1String("input"), Qt::CaseInsensitive)
            : type == QLatin1String("Input");
        const Money balance = balances.value(name);
        // Output is tested first, so a name holding both words is listed once, as output. Its
        // credit balance is negated to show positive: -180 becomes 180.
        if (output && !balance.isZero())
            details.gstOutput.append({name, QStringLiteral("Output tax"), -balance});
        else if (input && !balance.isZero())
            details.gstInput.append({name, QStringLiteral("Input tax"), balance});
    }
    largestFirst(details.gstOutput);
    largestFirst(details.gstInput);
}

// The balance sheet's groups on one side that sit in `category` (so neither the capital nor the
// profit counts as owed), with the current ones' total.
QList<Item> sections(const QMap<QString, Money> &totals, const ChartCategories &chart,
    AccountCategory category, const char *current, Money &currentTotal)
{
    QList<Item> out;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        const Money value = it.value();
        // `value` keeps the sign the statement gives it; only zero groups and those of another
        // category are dropped.
        if (value.isZero() || chart.ofGroup(it.key()) != category)
            continue;
        out.append({it.key(), QStringLiteral("Balance sheet group"), value});
        // The current group is also listed like the others, so its total is a part of the list's
        // sum and not an addition to it.
        if (it.key() == QLatin1String(current))
            currentTotal += value;
    }
    largestFirst(out);
    return out;
}

ProfitLossDetails detailsOf(const QString &userId, const ProfitLossAnalytics &pl,
    const QDateTime &now, const std::function<void(const ProfitLossDetails &)> &beforeDues)
{
    // The dues and the balance sheet draw on the same accounts and whole-book totals.
    KeptLookups kept;
    // Must stand before the first read to cover them all, and after `kept`, so that it is
    // destroyed before the object it refers to.
    const KeptLookups::Scope scope(kept);
    ProfitLossDetails out;
    const DateRange &period = pl.period;
    out.recentSales = newestBills(
        userId, period, {TradeColumns::sales, TradeColumns::account, TradeColumns::saleItems});
    out.recentPurchases = newestBills(userId, period,
        {TradeColumns::purchases, TradeColumns::party, TradeColumns::purchaseItems});

    const RowList accounts = AccountService::getAccounts();
    const AccountResolver resolver(accounts);
    Balances atEnd;
    // What a party owes carries over from earlier periods, so the balances come from the whole
    // book up to the period's last day and not from the period's own totals.
    for (const Row &row : AccountBalanceKeeper::bookTotalRowsUpTo(period.to))
        addTo(atEnd, row, resolver);
    const RowList groups = AccountService::loadGroupAccounts();
    out.receivables = partiesOwing(QStringLiteral("Sundry Debtors"), atEnd, 1, accounts, groups);
    out.payables = partiesOwing(QStringLiteral("Sundry Creditors"), atEnd, -1, accounts, groups);
    // Tax is shown for the period alone, hence the balances of `pl` and not `atEnd`.
    addTaxes(out, accounts, pl.balances);

    const BalanceSheetStatement sheet(BalanceSheetService::figures());
    const ChartCategories chart(groups);
    out.assets = sections(
        sheet.assetSections(), chart, AccountCategory::Assets, "Current Assets", out.currentAssets);
    out.liabilities = sections(sheet.liabilitySections(), chart, AccountCategory::Liabilities,
        "Current Liabilities", out.currentLiabilities);
    for (const Row &asset : AssetService::getAssets())
        out.depreciation += Money::fromDouble(
            asset.value(QStringLiteral("accumulated_depreciation")).toDouble());
    // The callback runs inside this call and sees `out` by reference. A caller that keeps the
    // lists must copy them, as the overdue parts are written afterwards.
    if (beforeDues)
        beforeDues(out);
    // Both sides aged from one balance read and one bill-day read.
    using Side = PartyDuesService::Side;
    const auto dues = PartyDuesService::dues(QList {Side::Receivable, Side::Payable}, now);
    // Needs the party lists filled above, since only dues of listed names are counted.
    out.overdueReceivables = overdueAmong(out.receivables, dues.value(Side::Receivable));
    out.overduePayables = overdueAmong(out.payables, dues.value(Side::Payable));
    return out;
}

} // namespace

DateRange ProfitLossAnalyticsService::previousPeriod(const DateRange &period)
{
    // Both end days belong to the period, hence the 1: 1 to 30 April is 29 + 1 = 30 days, and the
    // period before runs from 2 to 31 March. The length is matched in days, not in calendar
    // months.
    const qint64 days = period.from.daysTo(period.to) + 1;
    return {period.from.addDays(-days), period.from.addDays(-1)};
}

ProfitLossAnalytics ProfitLossAnalyticsService::getAnalytics(const DateRange &period)
{
    ProfitLossAnalytics empty;
    // The period is kept even in the empty result, so the caller can still tell which one was
    // asked for.
    empty.period = period;
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || !SupabaseService::isAuthenticated() || !period.isValid())
        return empty;
    try {
        return compute(*userId, period);
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error reading the profit and loss figures: %1").arg(error.what()));
        return empty;
    }
}

// `pl` supplies both the period and the balances for the tax lists. If ageing the dues throws, the
// caller gets empty details even though `beforeDues` has already been handed filled lists.
ProfitLossDetails ProfitLossAnalyticsService::getDetails(const ProfitLossAnalytics &pl,
    const QDateTime &now, const std::function<void(const ProfitLossDetails &)> &beforeDues)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || !SupabaseService::isAuthenticated() || !pl.period.isValid())
        return {};
    try {
        return detailsOf(*userId, pl, now, beforeDues);
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error reading the profit and loss details: %1").arg(error.what()));
        return {};
    }
}

} // namespace torvane
