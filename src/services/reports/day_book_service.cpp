/*
 * Answers what the day book shows as maps and lists: the day's trade, its expenses and profit, a
 * comparison with the day before, two weeks of cash flow and the latest receipts and payments.
 * Bills are summed here, while profit and expenses come from the profit-and-loss analytics, which
 * getTodayProfitLoss hands back so the comparison can reuse them. Days are taken from the given
 * clock, or the system's when there is none. The trade, cash flow and voucher reads print a
 * failure and answer with zeros or an empty list.
 */
#include "day_book_service.h"

#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/money.h"
#include "core/row_values.h"
#include "core/unit_quantities.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/reports/profit_loss_analytics_service.h"

#include <QHash>

#include <exception>
#include <optional>

namespace torvane {

namespace {

std::optional<QString> owner()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        return std::nullopt;
    return user->id;
}

Row emptyTrade()
{
    return Row {{"totalAmount", 0.0}, {"billCount", 0}, {"avgAmount", 0.0}};
}

Row emptyExpenses()
{
    return Row {{"totalAmount", 0.0}, {"accountCount", 0}, {"avgAmount", 0.0}};
}

Row emptyProfitLoss()
{
    Row map;
    // The keys must stay those of profitLossRow, so that a reader finds the same set whether or
    // not anyone is signed in.
    for (const char *key : {"revenue", "cogs", "grossProfit", "operatingExpenses", "netProfit",
             "grossMargin", "netMargin"})
        map.insert(key, 0.0);
    map.insert("salesCount", 0);
    map.insert("cogsEstimated", false);
    return map;
}

QVariantList idsOf(const RowList &rows, const QString &column)
{
    QVariantList ids;
    for (const Row &row : rows)
        ids.append(row.value(column));
    return ids;
}

// The first text after every text that begins with `day` ("2025-03-0:" after "2025-03-09"), so a
// day's rows are a range the date index serves, the same rows LIKE 'day%' selects.
QString afterDay(const QString &day)
{
    // Works on the text and not on the calendar: "2025-03-31" gives "2025-03-32", which is no date
    // but sorts after each text that begins with the 31st. `day` must not be empty, as back()
    // needs a last character.
    QString next = day;
    next.back() = QChar(next.back().unicode() + 1);
    return next;
}

RowList dayRows(
    const QString &user, const QString &table, const QString &columns, const QString &day)
{
    // The upper bound may be no real date, so the range holds only while the column is compared as
    // text.
    return SignedInOwner::from(table, user)
        .select(columns)
        .gte(TradeColumns::voucherDate, day)
        .lt(TradeColumns::voucherDate, afterDay(day))
        .execute();
}

Row tradeOfDay(const QString &table, const QString &label, const QString &day)
{
    const auto user = owner();
    if (!user)
        return emptyTrade();
    try {
        const RowList rows = dayRows(*user, table, TradeColumns::totalItemAmount, day);
        // A day without bills ends here, which also keeps the division below from dividing by
        // zero.
        if (rows.isEmpty())
            return emptyTrade();
        Money total;
        for (const Row &row : rows)
            total += RowValues::money(row.value(TradeColumns::totalItemAmount));
        // Each row is one bill, and a bill of zero counts too: bills of 100, 200 and 600 give a
        // total of 900 and an average of 300.
        return Row {{"totalAmount", total.toDouble()}, {"billCount", rows.size()},
            {"avgAmount", total.toDouble() / rows.size()}};
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error fetching %1 data: %2")
                           .arg(label, QString::fromUtf8(error.what())));
        return emptyTrade();
    }
}

// The quantities of the items of the day's bills, sales and purchases, unit by unit.
std::pair<UnitQuantities, UnitQuantities> itemQuantitiesOfDay(const QString &day)
{
    UnitQuantities sales, purchases;
    // The store does the adding and sends rows of kind, unit and quantity. A kind other than
    // "sales" goes to the purchases. A failure is not caught here but in getDayComparison.
    for (const Row &row : db().rpcRows(QStringLiteral("trade_unit_totals"),
             {{QStringLiteral("p_from"), day}, {QStringLiteral("p_to"), day}}))
        (row.value(QStringLiteral("kind")).toString() == u"sales" ? sales : purchases)
            .add(row.value(QStringLiteral("unit")).toString(),
                RowValues::number(row.value(QStringLiteral("quantity"))));
    return {sales, purchases};
}

// The profit and loss of one day on the profit-and-loss statement's own rule, so the day book
// shows the figures that statement gives for the day.
ProfitLossAnalytics profitLossOfToday(Clock *clock)
{
    // First and last day are the same, so the statement covers today alone.
    const QDate day = Clock::orSystem(clock)->now().date();
    return ProfitLossAnalyticsService::getAnalytics({day, day});
}

Row expensesOf(const ProfitLossAnalytics &pl)
{
    QVariantMap accountTotals;
    // Accounts at zero are neither listed nor counted, and the average is taken over the rest:
    // 600, 300 and 0 give two accounts and an average of 450. With no account left the average is
    // 0.
    for (const auto &account : pl.expenseAccounts)
        if (!account.amount.isZero())
            accountTotals.insert(account.name, account.amount.toDouble());
    const qsizetype accounts = accountTotals.size();
    return Row {{"totalAmount", pl.expenses.toDouble()}, {"accountCount", int(accounts)},
        {"avgAmount", accounts > 0 ? pl.expenses.toDouble() / accounts : 0.0},
        {"accountTotals", accountTotals}};
}

Row profitLossRow(const ProfitLossAnalytics &pl)
{
    return Row {
        {"revenue", pl.revenue.toDouble()},
        {"cogs", pl.costOfGoods().toDouble()},
        {"grossProfit", pl.grossProfit().toDouble()},
        {"operatingExpenses", pl.expenses.toDouble()},
        {"netProfit", pl.netProfit().toDouble()},
        {"grossMargin", pl.grossMargin()},
        {"netMargin", pl.netMargin()},
        {"salesCount", pl.saleBills},
        {"cogsEstimated", false},
    };
}

} // namespace

QString DayBookService::dayText(Clock *clock, int daysBack)
{
    // `daysBack` counts calendar days, so one day back from 2025-03-01 is 2025-02-28. The text has
    // the form that dayRows compares with the voucher dates.
    return Clock::orSystem(clock)->now().date().addDays(-daysBack).toString(
        QStringLiteral("yyyy-MM-dd"));
}

Row DayBookService::getTodaySalesData(Clock *clock)
{
    return tradeOfDay(TradeColumns::sales, QStringLiteral("sales"), dayText(clock));
}

Row DayBookService::getTodayPurchaseData(Clock *clock)
{
    return tradeOfDay(TradeColumns::purchases, QStringLiteral("purchase"), dayText(clock));
}

Row DayBookService::getTodayExpenseData(Clock *clock)
{
    // Works out the whole profit and loss of the day for this one part, as getTrueDailyPL does. A
    // caller that needs both parts should call getTodayProfitLoss once.
    return getTodayProfitLoss(clock).expenseData;
}

Row DayBookService::getTrueDailyPL(Clock *clock)
{
    return getTodayProfitLoss(clock).dailyPLData;
}

DayBookService::DayProfitLoss DayBookService::getTodayProfitLoss(Clock *clock)
{
    // Signed out, no statement is read and the analytics stay at their defaults. An exception from
    // the analytics is not caught here and reaches the caller.
    if (!owner())
        return {emptyExpenses(), emptyProfitLoss()};
    const ProfitLossAnalytics pl = profitLossOfToday(clock);
    return {expensesOf(pl), profitLossRow(pl), pl};
}

Row DayBookService::getDayComparison(Clock *clock)
{
    return getDayComparison(clock, profitLossOfToday(clock));
}

Row DayBookService::getDayComparison(Clock *clock, const ProfitLossAnalytics &todays)
{
    // Every key gets its default first. If a step below throws, the figures already set stay and
    // the rest keep these values, so a reader finds all five keys in each case.
    Row out {{"salesQuantities", QVariantList()}, {"purchaseQuantities", QVariantList()},
        {"previousSales", 0.0}, {"previousPurchases", 0.0}, {"previousExpenses", 0.0}};
    const auto user = owner();
    if (!user)
        return out;
    try {
        const QString today = dayText(clock);
        const QString yesterday = dayText(clock, 1);
        using C = TradeColumns;
        const auto [sold, bought] = itemQuantitiesOfDay(today);
        out["salesQuantities"] = sold.toList();
        out["purchaseQuantities"] = bought.toList();
        // tradeOfDay deals with its own failures, so a failed read here makes this one figure 0
        // and the next ones are still filled.
        out["previousSales"] = RowValues::number(
            tradeOfDay(C::sales, QStringLiteral("sales"), yesterday), "totalAmount");
        out["previousPurchases"] = RowValues::number(
            tradeOfDay(C::purchases, QStringLiteral("purchase"), yesterday), "totalAmount");
        // Today's analytics already carry the expenses of the period before, so no second
        // statement is read.
        out["previousExpenses"] = todays.previousExpenses.toDouble();
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error fetching day comparison: ") + QString::fromUtf8(error.what()));
    }
    return out;
}

Row DayBookService::getWeekCashFlow(Clock *clock)
{
    const QDate today = Clock::orSystem(clock)->now().date();
    // Days are keyed by their text. The store must send them in ISO form, since the loop below
    // looks them up that way.
    QHash<QString, std::pair<Money, Money>> byDay; // receipts, payments
    if (owner()) {
        try {
            for (const Row &row : db().rpcRows(QStringLiteral("voucher_day_totals"),
                     {{"p_from", today.addDays(-13).toString(Qt::ISODate)},
                         {"p_to", today.toString(Qt::ISODate)}})) {
                const QString type = row.value("voucher_type").toString();
                // The entry is made on first sight of a day, with both sums at zero. A voucher
                // type other than the two below leaves it so.
                auto &[receipts, payments] = byDay[row.value("day").toString()];
                if (type == QLatin1String("RECEIPT"))
                    receipts += RowValues::money(row.value("amount"));
                else if (type == QLatin1String("PAYMENT"))
                    payments += RowValues::money(row.value("amount"));
            }
        } catch (const std::exception &error) {
            Console::print(
                QStringLiteral("Error fetching cash flow: ") + QString::fromUtf8(error.what()));
            // The rows may have been added in part when the error came; dropping them all shows
            // zeros and not half a week.
            byDay.clear();
        }
    }
    QVariantList days;
    Money receipts, payments, previousReceipts, previousPayments;
    // Runs from the oldest day to today. A day without vouchers is missing from the hash and gives
    // zeros, so `days` holds seven entries in each case, signed out included.
    for (int back = 13; back >= 0; --back) {
        const QString date = today.addDays(-back).toString(Qt::ISODate);
        const auto [in, out] = byDay.value(date);
        // Splits the fourteen days into two weeks: on 14 March the days 1 to 7 go into the
        // previous totals only, and 8 to 14 are listed and summed.
        if (back >= 7) {
            previousReceipts += in;
            previousPayments += out;
            continue;
        }
        receipts += in;
        payments += out;
        days.append(
            Row {{"date", date}, {"receipts", in.toDouble()}, {"payments", out.toDouble()}});
    }
    return Row {{"days", days}, {"receipts", receipts.toDouble()},
        {"payments", payments.toDouble()}, {"previousReceipts", previousReceipts.toDouble()},
        {"previousPayments", previousPayments.toDouble()}};
}

RowList DayBookService::getRecentCashVouchers()
{
    const auto user = owner();
    if (!user)
        return {};
    try {
        // The id settles vouchers of one date, so the same ten are picked on each read. Vouchers
        // without a date come last.
        const RowList vouchers
            = SignedInOwner::from(VoucherColumns::transactions, *user)
                  .select("id, voucher_no, voucher_type, transaction_date, total_debit")
                  .in(VoucherColumns::voucherType, QVariantList {"RECEIPT", "PAYMENT"})
                  .order(VoucherColumns::transactionDate, cloud::Order::Desc, cloud::Nulls::Last)
                  .order(VoucherColumns::id, cloud::Order::Desc)
                  .limit(10)
                  .execute();
        if (vouchers.isEmpty())
            return {};
        // One read fetches the lines of all the vouchers found, in place of one read each. They
        // are gathered under the voucher's id as text, and appending keeps them in entry order.
        QHash<QString, RowList> linesOf;
        for (const Row &entry :
            SignedInOwner::from(VoucherColumns::transactionEntries, *user)
                .select("transaction_id, account, debit_amount, credit_amount")
                .in(VoucherColumns::transactionId, idsOf(vouchers, VoucherColumns::id))
                .order(VoucherColumns::entryOrder, cloud::Order::Asc)
                .execute())
            linesOf[entry.value(VoucherColumns::transactionId).toString()].append(entry);
        RowList out;
        for (const Row &voucher : vouchers) {
            // The query lets only the two types through, so what is not a receipt is a payment.
            const bool receipt = voucher.value(VoucherColumns::voucherType).toString() == "RECEIPT";
            QString party;
            // The party stands opposite the cash. A receipt of 500 debits Cash and credits the
            // customer, so the first line with a credit names the party; for a payment it is the
            // first line with a debit. With no such line the party stays empty.
            for (const Row &line : linesOf.value(voucher.value(VoucherColumns::id).toString())) {
                if (RowValues::number(line.value(
                        receipt ? VoucherColumns::creditAmount : VoucherColumns::debitAmount))
                    > 0) {
                    party = line.value(VoucherColumns::account).toString();
                    break;
                }
            }
            // The amount is the voucher's whole debit total, not that of the line which named the
            // party.
            out.append(Row {{"voucherNo", voucher.value(VoucherColumns::voucherNo)},
                {"voucherType", receipt ? "Receipt" : "Payment"},
                {"date", voucher.value(VoucherColumns::transactionDate)}, {"party", party},
                {"amount",
                    RowValues::money(voucher.value(VoucherColumns::totalDebit)).toDouble()}});
        }
        return out;
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error fetching recent vouchers: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

} // namespace torvane
