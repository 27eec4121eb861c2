/*
 * Lists what parties owe or are owed, and searches, sorts and totals the resulting rows. dues
 * reads the account balances once, owedOn picks the accounts of each side and collects their
 * names, one read of bill dates serves all those names, and aged completes and sorts each side.
 * load turns one side into rows, which filterAndSort, summary and sumOfSources then take without
 * reading anything again. ageDue holds the overdue rules for both the listed dues and single rows
 * passed to age.
 */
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

// A bill of 1 April falls due on 1 May. The 30 in priorityOf counts days past the due date and is
// a separate limit.
constexpr int kCreditDays = 30;

// These keys must match the ones PartyDue::toRow writes, since rows are read back by them.
const QString kName = QStringLiteral("account_name");
const QString kBalance = QStringLiteral("balance");
const QString kSource = QStringLiteral("source_type");
const QString kDue = QStringLiteral("next_due_date");
const QString kOverdueDays = QStringLiteral("days_overdue");

// Empty text and text that is no date both count as having no due date.
std::optional<QDateTime> dueAt(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime due = DateFormat::parseIso(text);
    return due.isValid() ? std::optional<QDateTime>(due) : std::nullopt;
}

std::optional<QDateTime> dueOf(const Row &row)
{
    return dueAt(row.value(kDue).toString());
}

// Amounts are in paise, the last two digits being the fraction: the limits are 100,000.00 and
// 50,000.00. All limits are exclusive, so 30 days with exactly 100,000.00 is "Medium", and 7 days
// with exactly 50,000.00 is "Low".
QString priorityOf(int daysPastDue, Money value)
{
    if (daysPastDue > 30 || value > Money::fromPaise(100'000'00))
        return QStringLiteral("High");
    if (daysPastDue > 7 || value > Money::fromPaise(50'000'00))
        return QStringLiteral("Medium");
    return QStringLiteral("Low");
}

// Completes `due` from its balance and next due date at `now`.
void ageDue(PartyDue &due, const QDateTime &now)
{
    const auto at = dueAt(due.nextDueDate);
    // No open bill means nothing is due yet: not overdue, ranked by its amount alone.
    const qint64 days = at ? at->secsTo(now) / 86400 : 0;
    if (due.sourceType.isEmpty())
        due.sourceType = QStringLiteral("Unknown");
    // Text that cannot be read as a date is cleared, so the row says the same as its aging: no due
    // date.
    if (!at)
        due.nextDueDate.clear();
    // The division drops part days: due on 1 May at 00:00, a party is not overdue at 15:00 that
    // day and is one day overdue on 2 May. Before the due date the count is zero or negative, and
    // the row shows 0.
    due.daysOverdue = days >= 1 ? int(days) : 0;
    due.isOverdue = days > 0;
    due.priority = priorityOf(int(days), due.balance);
}

// Writes the local start of the day, the form that dueAt later parses back.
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
        // Dividing towards zero keeps a bill due today in the week: due at 00:00 and seen at
        // 15:00, it gives -54000 / 86400 = 0. The -1 stands for a row without a due date and fails
        // the range test.
        const qint64 days = due ? now.secsTo(*due) / 86400 : -1;
        return due && days >= 0 && days <= 7;
    }
    // Takes the whole calendar month, days already past included.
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
    // These filters are the group names that owedOn stores as the source type, so they must stay
    // equal to the texts in groups.
    static const QStringList kExact = {"Sundry Debtors", "Secured Investments",
        "Unsecured Investments", "Sundry Creditors", "Secured Loans", "Unsecured Loans"};
    if (kExact.contains(filter))
        return source == filter;
    // "All" has no branch of its own and ends here, as does any text not listed above.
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
        // A missing date compares as true against false, hence as greater; two missing dates are
        // equal.
        if (!x || !y)
            return order(!x, !y);
        return order(*x, *y);
    }
    // An unknown sort name makes all rows equal, so the stable sort leaves them as they were.
    return 0;
}

} // namespace

QStringList PartyDuesService::groups(Side side)
{
    if (side == Side::Receivable)
        return {"Sundry Debtors", "Secured Investments", "Unsecured Investments"};
    return {"Sundry Creditors", "Secured Loans", "Unsecured Loans"};
}

// Each option except "All" needs a matching test in passesFilter; without one it would let every
// row through.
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

QMap<PartyDuesService::Side, QList<PartyDue>> PartyDuesService::dues(
    const QList<Side> &sides, const QDateTime &now)
{
    // Signed out, the map is empty, and load's value(side) then yields an empty list.
    if (!AccountService::getCurrentUserId())
        return {};
    const ChartCategories chart = ChartCategories::ofSignedInOwner();
    QStringList qualifying;
    for (const Side side : sides)
        qualifying += groups(side);
    // Only the parties' totals are read: no other account can be owed or owing here.
    const QList<AccountBalanceRecord> accounts = AccountLedgerService::accountBalances(QString(),
        [&](const QString &group) { return !chart.rootAmong(group, qualifying).isEmpty(); });
    Console::print(QStringLiteral("🔍 Found %1 accounts with balances").arg(accounts.size()));
    QMap<Side, QList<PartyDue>> raw;
    QStringList names;
    for (const Side side : sides)
        raw[side] = owedOn(side, accounts, chart, names);
    // One side ages only its own open bills: receivables their debits, payables their credits.
    using OpenSide = AccountLedgerService::OpenSide;
    // The size test must come first, because first() needs a list that is not empty. Two sides
    // need both kinds of open bill.
    const OpenSide open = sides.size() != 1 ? OpenSide::Both
        : sides.first() == Side::Receivable ? OpenSide::Debits
                                            : OpenSide::Credits;
    // Must follow the owedOn calls, which fill the names.
    const auto billDays = AccountLedgerService::getBillDates(names, open);
    QMap<Side, QList<PartyDue>> out;
    for (const Side side : sides)
        out[side] = aged(side, raw.value(side), billDays, now);
    return out;
}

RowList PartyDuesService::load(Side side, const QDateTime &now)
{
    RowList rows;
    for (const PartyDue &due : dues({side}, now).value(side))
        rows.append(due.toRow());
    return rows;
}

// The sign of the closing balance decides the side: 500 is receivable and -500 is payable as 500,
// while zero belongs to neither. The group must match the same side, so an account under "Sundry
// Debtors" with a credit balance is on neither list.
QList<PartyDue> PartyDuesService::owedOn(Side side, const QList<AccountBalanceRecord> &accounts,
    const ChartCategories &chart, QStringList &names)
{
    const QStringList qualifying = groups(side);
    QList<PartyDue> raw;
    for (const AccountBalanceRecord &account : accounts) {
        const Money closing = account.closingBalance();
        const bool owed = side == Side::Receivable ? closing > Money() : closing < Money();
        // The accounts may come from the groups of both sides, so the group is checked again here
        // against this side's own.
        const QString root = owed ? chart.rootAmong(account.groupAccount, qualifying) : QString();
        if (root.isEmpty())
            continue;
        names.append(account.accountName);
        PartyDue due;
        due.accountName = account.accountName;
        due.balance = closing.abs();
        due.groupAccount = account.groupAccount;
        due.sourceType = root;
        raw.append(due);
    }
    return raw;
}

QList<PartyDue> PartyDuesService::aged(Side side, QList<PartyDue> dues,
    const QHash<QString, AccountLedgerService::BillDates> &billDays, const QDateTime &now)
{
    const bool receivable = side == Side::Receivable;
    for (PartyDue &due : dues) {
        // An account without an entry gets a default record rather than an error.
        const auto dates = billDays.value(due.accountName);
        // For a receivable the debits are the bills and the credits the settlements; for a payable
        // it is the reverse.
        const auto oldest = receivable ? dates.oldestOpenDebit : dates.oldestOpenCredit;
        due.lastPaymentDate = dayText(receivable ? dates.lastCredit : dates.lastDebit);
        due.nextDueDate = oldest ? dayText(oldest->addDays(kCreditDays)) : QString();
        ageDue(due, now);
    }
    // Parties with equal balances keep the order in which the accounts were read.
    std::stable_sort(dues.begin(), dues.end(),
        [](const PartyDue &a, const PartyDue &b) { return a.balance > b.balance; });
    Console::print(QStringLiteral("🔍 Total %1 accounts found: %2")
                       .arg(receivable ? "receivable" : "payable")
                       .arg(dues.size()));
    return dues;
}

Row PartyDuesService::age(const Row &raw, const QDateTime &now)
{
    PartyDue due;
    due.accountName = raw.value(kName).toString();
    // The sign is dropped, so a raw payable may carry its balance as negative.
    due.balance = Money::fromDouble(std::abs(raw.value(kBalance).toDouble()));
    due.groupAccount = raw.value(QStringLiteral("group_account")).toString();
    due.sourceType = raw.value(kSource).toString();
    due.contactPerson = raw.value(QStringLiteral("contact_person")).toString();
    due.phone = raw.value(QStringLiteral("phone")).toString();
    due.email = raw.value(QStringLiteral("email")).toString();
    due.address = raw.value(QStringLiteral("address")).toString();
    due.lastPaymentDate = raw.value(QStringLiteral("last_payment_date")).toString();
    due.nextDueDate = raw.value(kDue).toString();
    ageDue(due, now);
    // Starting from the raw row keeps columns that PartyDue does not know; those it does know are
    // overwritten.
    Row row = raw;
    row.insert(due.toRow());
    return row;
}

QString PartyDuesService::priority(int daysPastDue, double amount)
{
    return priorityOf(daysPastDue, Money::fromDouble(amount));
}

PartyDuesService::Summary PartyDuesService::summary(const RowList &rows)
{
    // Sums are kept in Money and turned into doubles only at the end, so rounding does not build
    // up.
    Money total, overdue;
    int count = 0;
    for (const Row &row : rows) {
        const Money amount = Money::fromDouble(row.value(kBalance).toDouble());
        total += amount;
        // Relies on the flag set when the row was aged; the dates are not looked at again.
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
        // One test covers both conditions, so a row that meets both is added once.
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
        // An empty query finds every row; otherwise a match in either name is enough.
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
        // Descending tests c > 0 rather than negating the ascending test, since a sort comparison
        // must be false for equal rows. Ties thus keep their order both ways, while rows without a
        // due date, last when ascending, come first when descending.
        return ascending ? c < 0 : c > 0;
    });
    return out;
}

} // namespace torvane
