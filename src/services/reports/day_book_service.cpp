#include "day_book_service.h"

#include "cloud/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/money.h"
#include "services/organization/organization_service.h"

#include <QHash>
#include <QSet>

#include <exception>
#include <optional>

namespace torvane {

namespace {

Money money(const QVariant &value)
{
    return value.isNull() ? Money() : Money::fromDouble(value.toDouble());
}

double number(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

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
    for (const char *key : {"revenue", "cogs", "grossProfit", "operatingExpenses", "netProfit",
             "grossMargin", "netMargin"})
        map.insert(key, 0.0);
    map.insert("salesCount", 0);
    map.insert("cogsEstimated", false);
    return map;
}

QVariantList idsOf(const RowList &rows, const char *column = "id")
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
    QString next = day;
    next.back() = QChar(next.back().unicode() + 1);
    return next;
}

RowList dayRows(const QString &user, const char *table, const QString &columns, const QString &day)
{
    return db()
        .from(table)
        .select(columns)
        .eq("user_id", user)
        .gte("voucher_date", day)
        .lt("voucher_date", afterDay(day))
        .execute();
}

Row tradeOfDay(const char *table, const QString &label, const QString &day)
{
    const auto user = owner();
    if (!user)
        return emptyTrade();
    try {
        const RowList rows = dayRows(*user, table, "total_item_amount", day);
        if (rows.isEmpty())
            return emptyTrade();
        Money total;
        for (const Row &row : rows)
            total += money(row.value("total_item_amount"));
        return Row {{"totalAmount", total.toDouble()}, {"billCount", rows.size()},
            {"avgAmount", total.toDouble() / rows.size()}};
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error fetching %1 data: %2")
                           .arg(label, QString::fromUtf8(error.what())));
        return emptyTrade();
    }
}

// The summed quantity of the items of the day's bills of `table`.
double itemQuantityOfDay(
    const QString &user, const char *table, const char *items, const char *key, const QString &day)
{
    const RowList bills = dayRows(user, table, "id", day);
    if (bills.isEmpty())
        return 0.0;
    double quantity = 0.0;
    for (const Row &item :
        db().from(items).select("qty").eq("user_id", user).in(key, idsOf(bills)).execute())
        quantity += number(item.value("qty"));
    return quantity;
}

Row expensesOfDay(const QString &user, const QString &day)
{
    const RowList groups = db().from("group_accounts")
                               .select("group_name")
                               .eq("user_id", user)
                               .eq("parent_group", "Expenses")
                               .execute();
    if (groups.isEmpty())
        return emptyExpenses();
    const RowList accounts = db().from("accounts")
                                 .select("account_name")
                                 .eq("user_id", user)
                                 .in("group_account", idsOf(groups, "group_name"))
                                 .eq("is_enabled", 1)
                                 .execute();
    if (accounts.isEmpty())
        return emptyExpenses();
    const RowList vouchers = db().from("transactions")
                                 .select("id")
                                 .eq("user_id", user)
                                 .gte("transaction_date", day)
                                 .lt("transaction_date", afterDay(day))
                                 .execute();
    if (vouchers.isEmpty())
        return emptyExpenses();
    const RowList entries = db().from("transaction_entries")
                                .select("account, debit_amount, credit_amount")
                                .eq("user_id", user)
                                .in("transaction_id", idsOf(vouchers))
                                .in("account", idsOf(accounts, "account_name"))
                                .execute();
    Money total;
    QHash<QString, Money> perAccount;
    int counted = 0;
    for (const Row &entry : entries) {
        const Money net = money(entry.value("debit_amount")) - money(entry.value("credit_amount"));
        // A credit to an expense account does not reduce the day's expenses.
        if (net <= Money())
            continue;
        total += net;
        perAccount[entry.value("account").toString()] += net;
        ++counted;
    }
    QVariantMap accountTotals;
    for (auto it = perAccount.cbegin(); it != perAccount.cend(); ++it)
        accountTotals.insert(it.key(), it.value().toDouble());
    return Row {{"totalAmount", total.toDouble()}, {"accountCount", accountTotals.size()},
        {"avgAmount", counted > 0 ? total.toDouble() / counted : 0.0},
        {"accountTotals", accountTotals}};
}

double amountOf(const Row &map)
{
    return map.value("totalAmount").toDouble();
}

// Sold quantity times the day's average purchase price of the same product name.
double averagePriceCost(const QString &user, const RowList &saleItems, const QString &day)
{
    try {
        const RowList purchases = dayRows(user, "purchases", "id", day);
        if (purchases.isEmpty())
            return 0.0;
        struct Bought
        {
            double amount = 0.0;
            double qty = 0.0;
        };
        QHash<QString, Bought> bought;
        for (const Row &item : db().from("purchase_items")
                                   .select("product_name, qty, amount")
                                   .eq("user_id", user)
                                   .in("purchase_id", idsOf(purchases))
                                   .execute()) {
            const QString name = item.value("product_name").toString();
            if (name.isEmpty())
                continue;
            Bought &b = bought[name];
            b.amount += number(item.value("amount"));
            b.qty += number(item.value("qty"));
        }
        Money cost;
        for (const Row &item : saleItems) {
            const QString name = item.value("product_name").toString();
            const double qty = number(item.value("qty"));
            const auto b = bought.constFind(name);
            if (name.isEmpty() || qty <= 0 || b == bought.constEnd() || b->qty <= 0)
                continue;
            cost += Money::fromDouble(qty * (b->amount / b->qty));
        }
        return cost.toDouble();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error calculating average price COGS: ")
            + QString::fromUtf8(error.what()));
        return 0.0;
    }
}

} // namespace

QString DayBookService::dayText(Clock *clock, int daysBack)
{
    return Clock::orSystem(clock)->now().date().addDays(-daysBack).toString(
        QStringLiteral("yyyy-MM-dd"));
}

Row DayBookService::getTodaySalesData(Clock *clock)
{
    return tradeOfDay("sales", QStringLiteral("sales"), dayText(clock));
}

Row DayBookService::getTodayPurchaseData(Clock *clock)
{
    return tradeOfDay("purchases", QStringLiteral("purchase"), dayText(clock));
}

Row DayBookService::getTodayExpenseData(Clock *clock)
{
    const auto user = owner();
    if (!user)
        return emptyExpenses();
    try {
        return expensesOfDay(*user, dayText(clock));
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error fetching expense data: ") + QString::fromUtf8(error.what()));
        return emptyExpenses();
    }
}

Row DayBookService::getTrueDailyPL(Clock *clock)
{
    const auto user = owner();
    if (!user)
        return emptyProfitLoss();
    try {
        const QString day = dayText(clock);
        const RowList sales = dayRows(*user, "sales", "id, total_item_amount", day);
        Money revenue;
        for (const Row &sale : sales)
            revenue += money(sale.value("total_item_amount"));

        RowList saleItems;
        if (!sales.isEmpty())
            saleItems = db().from("sale_items")
                            .select("sale_id, product_id, qty, product_name")
                            .eq("user_id", *user)
                            .in("sale_id", idsOf(sales))
                            .execute();
        QVariantList productIds;
        QSet<qint64> wanted;
        for (const Row &item : saleItems) {
            const QVariant id = item.value("product_id");
            if (!id.isNull() && number(item.value("qty")) > 0
                && !wanted.contains(id.toLongLong())) {
                wanted.insert(id.toLongLong());
                productIds.append(id);
            }
        }
        QHash<qint64, double> costs;
        if (!productIds.isEmpty()) {
            for (const Row &product : db().from("products")
                                          .select("id, cost_per_item")
                                          .eq("user_id", *user)
                                          .in("id", productIds)
                                          .execute())
                costs.insert(
                    product.value("id").toLongLong(), number(product.value("cost_per_item")));
        }
        Money cogs;
        for (const Row &item : saleItems) {
            const QVariant id = item.value("product_id");
            const double qty = number(item.value("qty"));
            // A product that is gone skips only its own item.
            const double cost = id.isNull() ? 0.0 : costs.value(id.toLongLong(), 0.0);
            if (qty > 0 && cost > 0)
                cogs += Money::fromDouble(qty * cost);
        }

        if (cogs.isZero() && revenue > Money())
            cogs = Money::fromDouble(averagePriceCost(*user, saleItems, day));
        bool estimated = false;
        if (cogs.isZero() && revenue > Money()) {
            const double purchases = getTodayPurchaseData(clock).value("totalAmount").toDouble();
            if (purchases > 0) {
                const double ratio = revenue.toDouble() / purchases;
                cogs = Money::fromDouble(purchases * (ratio > 1.5 ? 0.7 : 0.8));
                estimated = true;
            }
        }

        const Money expenses
            = Money::fromDouble(getTodayExpenseData(clock).value("totalAmount").toDouble());
        const Money gross = revenue - cogs;
        const Money net = gross - expenses;
        const bool hasRevenue = revenue > Money();
        return Row {
            {"revenue", revenue.toDouble()},
            {"cogs", cogs.toDouble()},
            {"grossProfit", gross.toDouble()},
            {"operatingExpenses", expenses.toDouble()},
            {"netProfit", net.toDouble()},
            {"grossMargin", hasRevenue ? gross.toDouble() / revenue.toDouble() * 100.0 : 0.0},
            {"netMargin", hasRevenue ? net.toDouble() / revenue.toDouble() * 100.0 : 0.0},
            {"salesCount", sales.size()},
            {"cogsEstimated", estimated},
        };
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error calculating true daily P&L: ") + QString::fromUtf8(error.what()));
        return emptyProfitLoss();
    }
}

Row DayBookService::getDayComparison(Clock *clock)
{
    Row out {{"salesQty", 0.0}, {"purchaseQty", 0.0}, {"previousSales", 0.0},
        {"previousPurchases", 0.0}, {"previousExpenses", 0.0}};
    const auto user = owner();
    if (!user)
        return out;
    try {
        const QString today = dayText(clock);
        const QString yesterday = dayText(clock, 1);
        out["salesQty"] = itemQuantityOfDay(*user, "sales", "sale_items", "sale_id", today);
        out["purchaseQty"]
            = itemQuantityOfDay(*user, "purchases", "purchase_items", "purchase_id", today);
        out["previousSales"] = amountOf(tradeOfDay("sales", QStringLiteral("sales"), yesterday));
        out["previousPurchases"]
            = amountOf(tradeOfDay("purchases", QStringLiteral("purchase"), yesterday));
        out["previousExpenses"] = amountOf(expensesOfDay(*user, yesterday));
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error fetching day comparison: ") + QString::fromUtf8(error.what()));
    }
    return out;
}

Row DayBookService::getWeekCashFlow(Clock *clock)
{
    const QDate today = Clock::orSystem(clock)->now().date();
    QHash<QString, std::pair<Money, Money>> byDay; // receipts, payments
    if (owner()) {
        try {
            for (const Row &row : db().rpcRows(QStringLiteral("voucher_day_totals"),
                     {{"p_from", today.addDays(-13).toString(Qt::ISODate)},
                         {"p_to", today.toString(Qt::ISODate)}})) {
                const QString type = row.value("voucher_type").toString();
                auto &[receipts, payments] = byDay[row.value("day").toString()];
                if (type == QLatin1String("RECEIPT"))
                    receipts += money(row.value("amount"));
                else if (type == QLatin1String("PAYMENT"))
                    payments += money(row.value("amount"));
            }
        } catch (const std::exception &error) {
            Console::print(
                QStringLiteral("Error fetching cash flow: ") + QString::fromUtf8(error.what()));
            byDay.clear();
        }
    }
    QVariantList days;
    Money receipts, payments, previousReceipts, previousPayments;
    for (int back = 13; back >= 0; --back) {
        const QString date = today.addDays(-back).toString(Qt::ISODate);
        const auto [in, out] = byDay.value(date);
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
        const RowList vouchers
            = db().from("transactions")
                  .select("id, voucher_no, voucher_type, transaction_date, total_debit")
                  .eq("user_id", *user)
                  .in("voucher_type", QVariantList {"RECEIPT", "PAYMENT"})
                  .order("transaction_date", cloud::Order::Desc, cloud::Nulls::Last)
                  .order("id", cloud::Order::Desc)
                  .limit(10)
                  .execute();
        if (vouchers.isEmpty())
            return {};
        QHash<QString, RowList> linesOf;
        for (const Row &entry : db().from("transaction_entries")
                                    .select("transaction_id, account, debit_amount, credit_amount")
                                    .eq("user_id", *user)
                                    .in("transaction_id", idsOf(vouchers))
                                    .order("entry_order", cloud::Order::Asc)
                                    .execute())
            linesOf[entry.value("transaction_id").toString()].append(entry);
        RowList out;
        for (const Row &voucher : vouchers) {
            const bool receipt = voucher.value("voucher_type").toString() == "RECEIPT";
            QString party;
            for (const Row &line : linesOf.value(voucher.value("id").toString())) {
                if (number(line.value(receipt ? "credit_amount" : "debit_amount")) > 0) {
                    party = line.value("account").toString();
                    break;
                }
            }
            out.append(Row {{"voucherNo", voucher.value("voucher_no")},
                {"voucherType", receipt ? "Receipt" : "Payment"},
                {"date", voucher.value("transaction_date")}, {"party", party},
                {"amount", money(voucher.value("total_debit")).toDouble()}});
        }
        return out;
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error fetching recent vouchers: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

} // namespace torvane
