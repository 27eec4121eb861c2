#include "party_dues_service.h"

#include "account_ledger_service.h"
#include "account_service.h"
#include "chart_categories.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "ledger_period.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

constexpr int kCreditDays = 30;

const QString kName = QStringLiteral("account_name");
const QString kBalance = QStringLiteral("balance");
const QString kSource = QStringLiteral("source_type");
const QString kDue = QStringLiteral("next_due_date");
const QString kOverdueDays = QStringLiteral("days_overdue");

std::optional<QDateTime> dueOf(const Row &row)
{
    const QString text = row.value(kDue).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime due = DateFormat::parseIso(text);
    return due.isValid() ? std::optional<QDateTime>(due) : std::nullopt;
}

QString dayText(const std::optional<QDate> &day)
{
    return day ? DateFormat::isoLocal(LedgerPeriod::startOf(*day)) : QString();
}

bool passesFilter(const Row &row, const QString &filter, const QDateTime &now)
{
    const QString source = row.value(kSource).toString();
    const auto due = dueOf(row);
    if (filter == QLatin1String("Overdue"))
        return row.value(QStringLiteral("is_overdue")).toBool();
    if (filter == QLatin1String("Due Today"))
        return due && due->date() == now.date();
    if (filter == QLatin1String("Due This Week")) {
        const qint64 days = due ? now.secsTo(*due) / 86400 : -1;
        return due && days >= 0 && days <= 7;
    }
    if (filter == QLatin1String("Due This Month"))
        return due && due->date().year() == now.date().year()
            && due->date().month() == now.date().month();
    if (filter == QLatin1String("Sale Receivables"))
        return source == QLatin1String("Sale");
    if (filter == QLatin1String("Purchase Payables"))
        return source == QLatin1String("Purchase");
    if (filter == QLatin1String("Journal Receivables")
        || filter == QLatin1String("Journal Payables"))
        return source == QLatin1String("Journal");
    if (filter == QLatin1String("Asset Payables"))
        return source == QLatin1String("Asset Purchase") || source.contains(QLatin1String("Mixed"));
    static const QStringList kExact = {"Sundry Debtors", "Secured Investments",
        "Unsecured Investments", "Sundry Creditors", "Secured Loans", "Unsecured Loans"};
    if (kExact.contains(filter))
        return source == filter;
    return true;
}

// -1, 0 or 1; rows without a due date sort after every dated one.
int compare(const Row &a, const Row &b, const QString &sortBy)
{
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (sortBy == QLatin1String("Amount"))
        return order(Money::fromDouble(a.value(kBalance).toDouble()),
            Money::fromDouble(b.value(kBalance).toDouble()));
    if (sortBy == QLatin1String("Name"))
        return order(a.value(kName).toString(), b.value(kName).toString());
    if (sortBy == QLatin1String("Days Overdue"))
        return order(a.value(kOverdueDays).toInt(), b.value(kOverdueDays).toInt());
    if (sortBy == QLatin1String("Due Date")) {
        const auto x = dueOf(a), y = dueOf(b);
        if (!x || !y)
            return order(!x, !y);
        return order(*x, *y);
    }
    return 0;
}

} // namespace

QStringList PartyDuesService::groups(Side side)
{
    if (side == Side::Receivable)
        return {"Sundry Debtors", "Secured Investments", "Unsecured Investments"};
    return {"Sundry Creditors", "Secured Loans", "Unsecured Loans"};
}

QStringList PartyDuesService::filterOptions(Side side)
{
    QStringList options = {"All", "Overdue", "Due Today", "Due This Week", "Due This Month"};
    if (side == Side::Receivable)
        return options
            + QStringList {"Sundry Debtors", "Secured Investments", "Unsecured Investments",
                "Sale Receivables", "Journal Receivables"};
    return options
        + QStringList {"Sundry Creditors", "Secured Loans", "Unsecured Loans", "Purchase Payables",
            "Asset Payables", "Journal Payables"};
}

QStringList PartyDuesService::sortOptions()
{
    return {"Amount", "Name", "Due Date", "Days Overdue"};
}

QMap<PartyDuesService::Side, RowList> PartyDuesService::load(
    const QList<Side> &sides, const QDateTime &now)
{
    if (!AccountService::getCurrentUserId())
        return {};
    const QList<AccountBalanceRecord> accounts = AccountLedgerService::accountBalances(QString());
    Console::print(QStringLiteral("🔍 Found %1 accounts with balances").arg(accounts.size()));
    const ChartCategories chart = ChartCategories::ofSignedInOwner();
    QMap<Side, RowList> raw;
    QStringList names;
    for (const Side side : sides)
        raw[side] = owedOn(side, accounts, chart, names);
    const auto billDays = AccountLedgerService::getBillDates(names);
    QMap<Side, RowList> out;
    for (const Side side : sides)
        out[side] = aged(side, raw.value(side), billDays, now);
    return out;
}

RowList PartyDuesService::load(Side side, const QDateTime &now)
{
    return load(QList<Side> {side}, now).value(side);
}

RowList PartyDuesService::owedOn(Side side, const QList<AccountBalanceRecord> &accounts,
    const ChartCategories &chart, QStringList &names)
{
    const QStringList qualifying = groups(side);
    RowList raw;
    for (const AccountBalanceRecord &account : accounts) {
        const Money closing = account.closingBalance();
        const bool owed = side == Side::Receivable ? closing > Money() : closing < Money();
        const QString root = owed ? chart.rootAmong(account.groupAccount, qualifying) : QString();
        if (root.isEmpty())
            continue;
        names.append(account.accountName);
        raw.append({{kName, account.accountName}, {kBalance, closing.abs().toDouble()},
            {QStringLiteral("group_account"), account.groupAccount}, {kSource, root}});
    }
    return raw;
}

RowList PartyDuesService::aged(Side side, const RowList &raw,
    const QHash<QString, AccountLedgerService::BillDates> &billDays, const QDateTime &now)
{
    RowList rows;
    for (Row entry : raw) {
        const auto dates = billDays.value(entry.value(kName).toString());
        const bool receivable = side == Side::Receivable;
        const auto oldest = receivable ? dates.oldestOpenDebit : dates.oldestOpenCredit;
        entry.insert(QStringLiteral("last_payment_date"),
            dayText(receivable ? dates.lastCredit : dates.lastDebit));
        entry.insert(kDue, oldest ? dayText(oldest->addDays(kCreditDays)) : QString());
        rows.append(age(entry, now));
    }
    std::stable_sort(rows.begin(), rows.end(),
        [](const Row &a, const Row &b) { return compare(a, b, QStringLiteral("Amount")) > 0; });
    Console::print(QStringLiteral("🔍 Total %1 accounts found: %2")
                       .arg(side == Side::Receivable ? "receivable" : "payable")
                       .arg(rows.size()));
    return rows;
}

Row PartyDuesService::age(const Row &raw, const QDateTime &now)
{
    const double amount = std::abs(raw.value(kBalance).toDouble());
    Row row = raw;
    const auto due = dueOf(raw);
    // No open bill means nothing is due yet: not overdue, ranked by its amount alone.
    const qint64 days = due ? due->secsTo(now) / 86400 : 0;
    row.insert(kBalance, amount);
    row.insert(kSource,
        raw.value(kSource).toString().isEmpty() ? QStringLiteral("Unknown")
                                                : raw.value(kSource).toString());
    for (const char *key : {"contact_person", "phone", "email", "address", "last_payment_date"})
        row.insert(QString::fromLatin1(key), raw.value(QString::fromLatin1(key)).toString());
    row.insert(kDue, due ? raw.value(kDue).toString() : QString());
    row.insert(kOverdueDays, days >= 1 ? int(days) : 0);
    row.insert(QStringLiteral("is_overdue"), days > 0);
    row.insert(QStringLiteral("priority"), priority(int(days), amount));
    return row;
}

QString PartyDuesService::priority(int daysPastDue, double amount)
{
    const Money value = Money::fromDouble(amount);
    if (daysPastDue > 30 || value > Money::fromPaise(100'000'00))
        return QStringLiteral("High");
    if (daysPastDue > 7 || value > Money::fromPaise(50'000'00))
        return QStringLiteral("Medium");
    return QStringLiteral("Low");
}

PartyDuesService::Summary PartyDuesService::summary(const RowList &rows)
{
    Money total, overdue;
    int count = 0;
    for (const Row &row : rows) {
        const Money amount = Money::fromDouble(row.value(kBalance).toDouble());
        total += amount;
        if (row.value(QStringLiteral("is_overdue")).toBool()) {
            overdue += amount;
            ++count;
        }
    }
    return {total.toDouble(), overdue.toDouble(), count};
}

double PartyDuesService::sumOfSources(const RowList &rows, const QStringList &types, bool orMixed)
{
    Money sum;
    for (const Row &row : rows) {
        const QString source = row.value(kSource).toString();
        if (types.contains(source) || (orMixed && source.contains(QLatin1String("Mixed"))))
            sum += Money::fromDouble(row.value(kBalance).toDouble());
    }
    return sum.toDouble();
}

RowList PartyDuesService::filterAndSort(const RowList &rows, const QString &query,
    const QString &filter, const QString &sortBy, bool ascending, const QDateTime &now)
{
    RowList out;
    for (const Row &row : rows) {
        const bool found = query.isEmpty()
            || row.value(kName).toString().contains(query, Qt::CaseInsensitive)
            || row.value(QStringLiteral("contact_person"))
                   .toString()
                   .contains(query, Qt::CaseInsensitive);
        if (found && passesFilter(row, filter, now))
            out.append(row);
    }
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        const int c = compare(a, b, sortBy);
        return ascending ? c < 0 : c > 0;
    });
    return out;
}

} // namespace torvane
