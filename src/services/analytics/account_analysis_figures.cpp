/*
 * Computes the figures and verdicts for one ledger account. load() takes month and type sums from
 * the store when it offers them, and otherwise reads the whole ledger and groups its rows here;
 * both ways fill the same members through private constructors chosen by tag types. The const
 * methods then derive labels, texts, averages and percentages from those members by fixed
 * thresholds and change nothing. Sums are kept as Money and become double only for ratios and for
 * output.
 */
#include "account_analysis_figures.h"

#include "core/number_text.h"
#include "core/organization_map.h"
#include "core/row_values.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/ledger_statement.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace torvane {

namespace {

const QString kDate = QStringLiteral("date");
const QString kDebit = QStringLiteral("debit");
const QString kCredit = QStringLiteral("credit");
const QString kVoucherType = QStringLiteral("voucherType");

Money rupees(double value)
{
    return Money::fromDouble(value);
}

// A cell of the ledger by column position; a column the ledger lacks reads as null.
const QVariant &analysisCell(const RowTable &ledger, qsizetype row, int column)
{
    // Static because the function returns a reference, which must outlive the call.
    static const QVariant none;
    return column < 0 ? none : ledger.at(row, column);
}

// Each row's date read once: the months and the growth both go by it.
struct AnalysisDates
{
    std::vector<std::optional<QDate>> days;
    std::vector<bool> blank; // no date text at all

    explicit AnalysisDates(const RowTable &ledger)
    {
        const int column = ledger.column(kDate);
        // Both vectors get one element per ledger row, so the same row index serves the ledger,
        // `days` and `blank`.
        days.reserve(size_t(ledger.size()));
        blank.reserve(size_t(ledger.size()));
        for (qsizetype r = 0; r < ledger.size(); ++r) {
            const QVariant &value = analysisCell(ledger, r, column);
            const auto date = LedgerStatement::parseDate(value);
            days.push_back(date ? std::optional(date->date()) : std::nullopt);
            // Kept apart from an unreadable date because growthOf treats the two differently: a
            // blank row is skipped, an unreadable one makes the rate 0. monthsOf needs no such
            // distinction.
            blank.push_back(value.toString().isEmpty());
        }
    }
};

// The net of the latest month against the month before it, of the nets by month.
double growthOfNets(const std::map<QDate, Money> &nets)
{
    if (nets.size() < 2)
        return 0;
    // The map is ordered by date, so its last two elements are the two latest months, whatever
    // order the rows came in.
    const Money current = std::prev(nets.end())->second;
    const Money previous = std::prev(nets.end(), 2)->second;
    // A percentage of zero has no meaning, so a rise from zero counts as 100, and no change or a
    // fall counts as 0.
    if (previous.isZero())
        return current > Money() ? 100 : 0;
    // Dividing by the absolute value keeps the sign tied to the direction of change: from -200 to
    // -100 gives 100 / 200 * 100 = +50, where dividing by -200 would give -50.
    return (current - previous).toDouble() / previous.abs().toDouble() * 100;
}

// The net of the latest month with rows against the month with rows before it; rows without a
// date are left out, and a date that cannot be read makes the rate 0.
double growthOf(const RowTable &ledger, const AnalysisDates &dates)
{
    if (ledger.size() < 2)
        return 0;
    const int debit = ledger.column(kDebit);
    const int credit = ledger.column(kCredit);
    std::map<QDate, Money> nets;
    for (qsizetype r = 0; r < ledger.size(); ++r) {
        // Tested before the day itself, so a row without a date is passed over and cannot reach
        // the `return 0` below.
        if (dates.blank[size_t(r)])
            continue;
        const auto &day = dates.days[size_t(r)];
        if (!day)
            return 0;
        // Using the 1st as key gathers all rows of a month in one net: 2024-04-03 and 2024-04-28
        // both add to 2024-04-01.
        nets[QDate(day->year(), day->month(), 1)]
            += RowValues::money(analysisCell(ledger, r, debit))
            - RowValues::money(analysisCell(ledger, r, credit));
    }
    return growthOfNets(nets);
}

// Months in the order they first occur; a date that cannot be read counts in the current month.
QList<AccountAnalysisFigures::Month> monthsOf(const RowTable &ledger, const AnalysisDates &dates)
{
    QList<AccountAnalysisFigures::Month> months;
    QHash<QDate, qsizetype> indexOf;
    // The C locale keeps the month names English whatever the system language is.
    const QLocale english = QLocale::c();
    const int debitColumn = ledger.column(kDebit);
    const int creditColumn = ledger.column(kCredit);
    for (qsizetype r = 0; r < ledger.size(); ++r) {
        // The fallback depends on the day the analysis runs, so an undated row can land in another
        // month next time.
        const QDate day = dates.days[size_t(r)].value_or(QDate::currentDate());
        const QDate first(day.year(), day.month(), 1);
        auto at = indexOf.constFind(first);
        if (at == indexOf.constEnd()) {
            // The size is read before the append and so is the position the new month is about to
            // take. Positions stay valid while the list grows; pointers into it might not.
            at = indexOf.insert(first, months.size());
            AccountAnalysisFigures::Month month;
            month.key = english.toString(first, QStringLiteral("MMM yyyy"));
            month.first = first;
            months.append(month);
        }
        // Taken only after a possible append, which may move the list's elements and leave an
        // earlier reference dangling.
        AccountAnalysisFigures::Month &month = months[*at];
        const Money debit = RowValues::money(analysisCell(ledger, r, debitColumn));
        const Money credit = RowValues::money(analysisCell(ledger, r, creditColumn));
        month.debit += debit;
        month.credit += credit;
        month.net += debit - credit;
        ++month.transactions;
    }
    return months;
}

// Types in the order they first occur; a row without a voucher type counts as "Unknown".
QList<AccountAnalysisFigures::VoucherType> typesOf(const RowTable &ledger)
{
    QList<AccountAnalysisFigures::VoucherType> types;
    QHash<QString, qsizetype> indexOf;
    const int typeColumn = ledger.column(kVoucherType);
    const int debitColumn = ledger.column(kDebit);
    const int creditColumn = ledger.column(kCredit);
    for (qsizetype r = 0; r < ledger.size(); ++r) {
        const QVariant &stored = analysisCell(ledger, r, typeColumn);
        // Only null becomes "Unknown"; an empty text remains a type of its own. A row stored with
        // the text "Unknown" falls in the same group as the null ones.
        const QString type = stored.isNull() ? QStringLiteral("Unknown") : stored.toString();
        auto at = indexOf.constFind(type);
        if (at == indexOf.constEnd()) {
            at = indexOf.insert(type, types.size());
            AccountAnalysisFigures::VoucherType entry;
            entry.type = type;
            types.append(entry);
        }
        AccountAnalysisFigures::VoucherType &entry = types[*at];
        entry.debit += RowValues::money(analysisCell(ledger, r, debitColumn));
        entry.credit += RowValues::money(analysisCell(ledger, r, creditColumn));
        ++entry.count;
    }
    return types;
}

} // namespace

QString AccountAnalysisFigures::Month::label() const
{
    return QLocale::c().toString(first, QStringLiteral("MMM yy"));
}

// Converts the row list and the summary map to their typed forms, then takes the same path as a
// loaded whole ledger. The first field of the summary stays empty, since nothing here reads it.
AccountAnalysisFigures::AccountAnalysisFigures(RowList ledger, const Row &summary)
    : AccountAnalysisFigures(RowTable::fromRows(ledger),
        AccountSummary {{}, RowValues::money(summary, "totalDebits"),
            RowValues::money(summary, "totalCredits"),
            summary.value(QStringLiteral("totalTransactions")).toInt(),
            RowValues::money(summary, "closingBalance")},
        FromTable {})
{ }

// The common base of the two constructors below. It sets the rows and the summary figures and
// leaves the months, types and growth at their defaults for the delegating constructor to fill.
AccountAnalysisFigures::AccountAnalysisFigures(
    RowTable rows, const AccountSummary &summary, SummaryOnly)
    : m_ledger(std::move(rows))
    , m_balance(summary.closingBalance)
    , m_debits(summary.totalDebits)
    , m_credits(summary.totalCredits)
    , m_entries(summary.totalTransactions)
{ }

AccountAnalysisFigures::AccountAnalysisFigures(
    RowTable ledger, const AccountSummary &summary, FromTable)
    : AccountAnalysisFigures(std::move(ledger), summary, SummaryOnly {})
{
    // The parameter `ledger` has already been moved from by the delegated constructor, so the rows
    // must be read from m_ledger.
    const AnalysisDates dates(m_ledger);
    m_months = monthsOf(m_ledger, dates);
    m_types = typesOf(m_ledger);
    m_growth = growthOf(m_ledger, dates);
}

// The store's sums come in the order the statement's rows would give them, each month's date
// a plain day.
AccountAnalysisFigures::AccountAnalysisFigures(
    AccountLedgerService::Breakdown breakdown, const AccountSummary &summary, FromStore)
    : AccountAnalysisFigures(std::move(breakdown.recent), summary, SummaryOnly {})
{
    const QLocale english = QLocale::c();
    std::map<QDate, Money> nets;
    // The delegation moved only `breakdown.recent`; the months, types and line count are still
    // intact here.
    for (const auto &group : breakdown.months) {
        // The label has to be a year and month in ISO form: "2024-04" becomes "2024-04-01", which
        // parses as the 1st of April.
        const QDate first = QDate::fromString(group.label + QStringLiteral("-01"), Qt::ISODate);
        Month month;
        month.key = english.toString(first, QStringLiteral("MMM yyyy"));
        month.first = first;
        month.debit = group.debit;
        month.credit = group.credit;
        month.net = group.debit - group.credit;
        month.transactions = group.lines;
        m_months.append(month);
        nets[first] += month.net;
    }
    for (const auto &group : breakdown.types)
        m_types.append({group.label, group.debit, group.credit, group.lines});
    // The same rule as in growthOf: fewer than two ledger lines give no growth. The store's line
    // count is used because m_ledger holds just the recent rows here.
    m_growth = breakdown.lines < 2 ? 0 : growthOfNets(nets);
}

AccountAnalysisFigures AccountAnalysisFigures::load(const QString &accountName)
{
    // On this path m_ledger ends up with at most the rows requested here, while the fallback below
    // keeps the whole ledger. A caller of recentRows can therefore not count on more than
    // kRecentRows.
    if (auto breakdown = AccountLedgerService::getStatementBreakdown(accountName, kRecentRows)) {
        // Copied out first, because the breakdown is moved in the same call that takes the summary
        // by reference.
        const AccountSummary summary = breakdown->summary;
        return AccountAnalysisFigures(std::move(*breakdown), summary, FromStore {});
    }
    const AccountSummary summary = AccountLedgerService::summary(accountName);
    // The statement stays a table: a long ledger makes no map per row.
    RowTable ledger = AccountLedgerService::getAccountLedger(accountName);
    return AccountAnalysisFigures(std::move(ledger), summary, FromTable {});
}

QString AccountAnalysisFigures::dataPathOf(const Row &organization)
{
    const QVariant path = organization.value(OrganizationMap::kDataPath);
    // Checks the stored type and not whether it converts: a number is refused although toString()
    // could turn it into text.
    if (path.typeId() != QMetaType::QString)
        throw std::invalid_argument("the organization's dataPath is not text");
    return path.toString();
}

QList<AccountAnalysisFigures::Month> AccountAnalysisFigures::monthly(const RowList &ledger)
{
    const RowTable table = RowTable::fromRows(ledger);
    // The dates must come from this same table, since monthsOf pairs them with the rows by index.
    return monthsOf(table, AnalysisDates(table));
}

QList<AccountAnalysisFigures::VoucherType> AccountAnalysisFigures::voucherTypes(
    const RowList &ledger)
{
    return typesOf(RowTable::fromRows(ledger));
}

AccountAnalysisFigures::Judgement AccountAnalysisFigures::health() const
{
    if (m_entries == 0)
        return {QStringLiteral("No Data"), Tone::Neutral};
    // A zero balance counts as healthy. With it, 11 entries are "Excellent" and 10 are "Good";
    // with a negative balance, 6 entries are "Fair" and 5 are "Poor".
    if (!m_balance.isNegative())
        return m_entries > 10 ? Judgement {QStringLiteral("Excellent"), Tone::Best}
                              : Judgement {QStringLiteral("Good"), Tone::Good};
    return m_entries > 5 ? Judgement {QStringLiteral("Fair"), Tone::Warning}
                         : Judgement {QStringLiteral("Poor"), Tone::Bad};
}

AccountAnalysisFigures::Judgement AccountAnalysisFigures::balanceTrend() const
{
    // The tests run from the highest balance down, each relying on those before it. The bounds are
    // strict: exactly 10000 is "Positive" and exactly -10000 is "Critical".
    if (m_balance > rupees(10000))
        return {QStringLiteral("Strong ↗"), Tone::Best};
    if (m_balance > Money())
        return {QStringLiteral("Positive ↗"), Tone::Good};
    if (m_balance.isZero())
        return {QStringLiteral("Neutral →"), Tone::Neutral};
    if (m_balance > rupees(-10000))
        return {QStringLiteral("Declining ↘"), Tone::Warning};
    return {QStringLiteral("Critical ↘"), Tone::Bad};
}

QString AccountAnalysisFigures::activityLevel() const
{
    // Strict bounds again, highest first: 51 entries are "Very High", 50 are "High" and 10 are
    // "Low".
    if (m_entries > 50)
        return QStringLiteral("Very High");
    if (m_entries > 20)
        return QStringLiteral("High");
    if (m_entries > 10)
        return QStringLiteral("Medium");
    if (m_entries > 0)
        return QStringLiteral("Low");
    return QStringLiteral("Inactive");
}

QString AccountAnalysisFigures::smartRecommendation() const
{
    if (m_entries == 0)
        return QStringLiteral("This account shows no activity. Consider reviewing if it's still "
                              "needed or if transactions should be recorded.");
    // Comes before the activity test, so a busy account with a negative balance gets the warning.
    // A zero balance passes both tests and gets the closing text.
    if (m_balance.isNegative())
        return QStringLiteral("Negative balance detected. Review outstanding payments and "
                              "consider cash flow optimization strategies.");
    if (m_entries > 50 && m_balance > Money())
        return QStringLiteral("High activity with positive balance. This account is performing "
                              "well. Consider it for investment opportunities.");
    return QStringLiteral("Account shows normal activity patterns. Monitor regularly for any "
                          "unusual changes in transaction behavior.");
}

QString AccountAnalysisFigures::recommendation() const
{
    // A negative balance outranks growth, and growth outranks low activity: an account with 3
    // entries and a growth of 20 is praised for growth and not told that it is little used.
    if (m_balance.isNegative())
        return QStringLiteral("Immediate attention required: Negative balance detected. Consider "
                              "reviewing outstanding payments and implementing cash flow "
                              "management strategies.");
    if (m_growth > 15)
        return QStringLiteral("Excellent performance: Account shows strong growth. Consider "
                              "leveraging this positive trend for strategic investments or "
                              "expansion opportunities.");
    if (m_entries < 5)
        return QStringLiteral("Low activity detected: Consider reviewing account usage patterns. "
                              "This account might benefit from consolidation or increased "
                              "utilization.");
    return QStringLiteral("Account performance is stable. Continue monitoring for any "
                          "significant changes in transaction patterns or balance trends.");
}

QString AccountAnalysisFigures::optimizationScore() const
{
    // The tiers narrow from the top, so the order matters: 25 entries would also pass the next two
    // tests. A zero or negative balance always ends at 40%.
    if (m_balance > Money() && m_entries > 20)
        return QStringLiteral("95%");
    if (m_balance > Money() && m_entries > 10)
        return QStringLiteral("80%");
    if (m_balance > Money())
        return QStringLiteral("65%");
    return QStringLiteral("40%");
}

QString AccountAnalysisFigures::riskAssessment() const
{
    // The sign of the balance decides first; the number of entries matters only when it is zero or
    // positive.
    if (m_balance.isNegative())
        return QStringLiteral("High Risk");
    if (m_entries < 5)
        return QStringLiteral("Medium Risk");
    return QStringLiteral("Low Risk");
}

QString AccountAnalysisFigures::nextMonthForecast() const
{
    // m_growth is a percentage, hence the division: a balance of 50000 with a growth of 10 gives
    // 50000 * 1.1 = 55000.
    return NumberText::indianRupees(balance() * (1 + m_growth / 100));
}

QString AccountAnalysisFigures::prediction() const
{
    // No growth at all is "Neutral", as is any fall of less than 10 percent; exactly -10 is
    // already "Bearish".
    if (m_growth > 10)
        return QStringLiteral("Bullish");
    if (m_growth > 0)
        return QStringLiteral("Positive");
    if (m_growth > -10)
        return QStringLiteral("Neutral");
    return QStringLiteral("Bearish");
}

QString AccountAnalysisFigures::volatility() const
{
    // A single month has no spread, and leaving here with no months also keeps the divisions below
    // from dividing by zero.
    if (m_months.size() <= 1)
        return QStringLiteral("Low");
    double sum = 0;
    for (const Month &month : m_months)
        sum += month.net.toDouble();
    const double mean = sum / double(m_months.size());
    double squares = 0;
    for (const Month &month : m_months)
        squares += std::pow(month.net.toDouble() - mean, 2);
    // The standard deviation over all months, dividing by their number and not by one less. Nets
    // of 0 and 60000 have the mean 30000 and squares summing to 1.8 billion, so sigma is 30000,
    // which is "Medium".
    const double sigma = std::sqrt(squares / double(m_months.size()));
    if (sigma > 50000)
        return QStringLiteral("High");
    if (sigma > 20000)
        return QStringLiteral("Medium");
    return QStringLiteral("Low");
}

double AccountAnalysisFigures::growthRate() const
{
    return m_growth;
}

QString AccountAnalysisFigures::healthDescription(const QString &label)
{
    // The labels must match those of health() letter for letter. One that matches none, "No Data"
    // included, gets the closing text.
    if (label == QLatin1String("Excellent"))
        return QStringLiteral(
            "Account shows optimal performance with high activity and positive balance");
    if (label == QLatin1String("Good"))
        return QStringLiteral("Account is performing well with positive indicators");
    if (label == QLatin1String("Fair"))
        return QStringLiteral("Account needs attention, monitor closely for improvements");
    if (label == QLatin1String("Poor"))
        return QStringLiteral("Account requires immediate review and corrective actions");
    return QStringLiteral("Insufficient data to determine account health");
}

QString AccountAnalysisFigures::balanceShare() const
{
    // At least 1, so an account without movement does not divide by zero. A balance of 3000 with
    // 7000 moved gives 42.857, shown as "+42.9%"; a negative number brings its own sign.
    const double moved = std::max((m_debits + m_credits).toDouble(), 1.0);
    const QString text = QString::number(balance() / moved * 100, 'f', 1) + QLatin1Char('%');
    return m_balance.isNegative() ? text : QLatin1Char('+') + text;
}

int AccountAnalysisFigures::monthlyRate() const
{
    // Adding 29 before the integer division rounds up: 30 entries give 59 / 30 = 1, and 31 give 60
    // / 30 = 2. Only the count enters; the time the ledger spans does not.
    return m_entries > 0 ? (m_entries + 29) / 30 : 0;
}

double AccountAnalysisFigures::meanEntryAmount() const
{
    return m_entries > 0 ? (m_debits + m_credits).toDouble() / m_entries : 0;
}

std::optional<double> AccountAnalysisFigures::latestMonthChange(bool debits) const
{
    // The pair comes oldest first, so first() is the earlier month. They are the last two months
    // that have rows and need not be neighbours in the calendar.
    const QList<Month> lastTwo = latestMonths(2);
    if (lastTwo.size() < 2)
        return std::nullopt;
    const Money before = debits ? lastTwo.first().debit : lastTwo.first().credit;
    const Money latest = debits ? lastTwo.last().debit : lastTwo.last().credit;
    if (before.isZero())
        return std::nullopt;
    return (latest - before).toDouble() / before.abs().toDouble() * 100;
}

QList<AccountAnalysisFigures::Month> AccountAnalysisFigures::latestMonths(int count) const
{
    // Sorts a copy, because m_months keeps the order of first occurrence that months() hands out.
    QList<Month> months = m_months;
    std::stable_sort(months.begin(), months.end(),
        [](const Month &a, const Month &b) { return a.first < b.first; });
    // Clamped to 0 for a `count` above the number of months: 3 months and a count of 12 return all
    // 3, while 5 months and a count of 2 start at index 3.
    return months.mid(std::max<qsizetype>(0, months.size() - count));
}

RowList AccountAnalysisFigures::recentRows(int count) const
{
    RowList rows;
    // Walks back from the end, so the newest rows come first as long as the ledger is ordered
    // oldest to newest. The signed index lets the loop stop below 0, and an empty ledger gives an
    // empty list.
    for (qsizetype r = m_ledger.size() - 1; r >= 0 && rows.size() < count; --r)
        rows.append(m_ledger[r].toRow());
    return rows;
}

double AccountAnalysisFigures::averageMonthlyDebits() const
{
    Money sum;
    for (const Month &month : m_months)
        sum += month.debit;
    // A divisor of at least 1 makes the average 0 when there are no months.
    return sum.toDouble() / double(std::max<qsizetype>(m_months.size(), 1));
}

double AccountAnalysisFigures::averageMonthlyCredits() const
{
    Money sum;
    for (const Month &month : m_months)
        sum += month.credit;
    return sum.toDouble() / double(std::max<qsizetype>(m_months.size(), 1));
}

double AccountAnalysisFigures::averageMonthlyTransactions() const
{
    int sum = 0;
    for (const Month &month : m_months)
        sum += month.transactions;
    return double(sum) / double(std::max<qsizetype>(m_months.size(), 1));
}

double AccountAnalysisFigures::voucherTotal() const
{
    Money sum;
    // Debits and credits are added together, so this is the amount moved and not a net.
    for (const VoucherType &type : m_types)
        sum += type.total();
    return sum.toDouble();
}

int AccountAnalysisFigures::voucherCount() const
{
    int count = 0;
    for (const VoucherType &type : m_types)
        count += type.count;
    return count;
}

double AccountAnalysisFigures::averageVoucherAmount() const
{
    const int count = voucherCount();
    // Averages over the rows grouped by type, not over m_entries, which comes from the summary.
    return count > 0 ? voucherTotal() / count : 0;
}

QString AccountAnalysisFigures::percent(double value, bool withPlus)
{
    const QString text = QString::number(value, 'f', 1) + QLatin1Char('%');
    // The sign is chosen from the value before rounding, and zero gets a plus: "+0.0%".
    return withPlus && value >= 0 ? QLatin1Char('+') + text : text;
}

QString AccountAnalysisFigures::shareOf(double part, double total)
{
    // A negative total gives an empty text as well. For 3 of 4 the result is 0.75 * 100, shown as
    // "75.0%".
    return total > 0 ? percent(part / total * 100) : QString();
}

} // namespace torvane
