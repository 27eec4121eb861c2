/*
 * Builds an account statement from rows held in memory: it names the other side of an entry,
 * orders and filters the rows, sums the balance and writes CSV. The steps keep no state between
 * calls, but their order matters: the balance follows the order the rows have when it is summed,
 * and the CSV prints the balance already stored in them. parseDate serves both the filter and the
 * CSV, while sorting reads its dates through LedgerMoments.
 */
#include "ledger_statement.h"

#include "core/csv.h"
#include "core/money.h"
#include "core/row_values.h"
#include "ledger_moments.h"
#include "services/base/voucher_columns.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace torvane {

namespace {

// Splits at every whole word, so the name ends at the next occurrence: "Cash to Bank to Branch"
// gives "Bank". A narration where the letters only end a longer word, as in "into cash", stays in
// one part and gives "Unknown Account".
QString afterWord(const QString &narration, const QString &word)
{
    static const QRegularExpression to(
        QStringLiteral("\\bto\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression from(
        QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = narration.split(word == QLatin1String("to") ? to : from);
    return parts.size() >= 2 ? parts.at(1).trimmed() : QStringLiteral("Unknown Account");
}

// The rank of each voucher type met. Books use a handful of types: a short list compared in
// turn finds them sooner than hashing every row's type would.
class TypeRanks
{
public:
    // A type held as text is read in place.
    int of(const QVariant &type)
    {
        if (type.typeId() == QMetaType::QString)
            return of(*static_cast<const QString *>(type.constData()));
        return of(type.toString());
    }
    // Looks in the short list, then in the hash, and only then works the rank out and remembers
    // it. The text is compared exactly, so "Sales" and "sales" are remembered apart although they
    // rank alike.
    int of(const QString &type)
    {
        for (const auto &[known, rank] : m_few)
            if (known == type)
                return rank;
        if (const auto rank = m_more.constFind(type); rank != m_more.constEnd())
            return *rank;
        const int rank = LedgerStatement::voucherTypeRank(type);
        if (m_few.size() < kFew)
            m_few.emplace_back(type, rank);
        else
            m_more.insert(type, rank);
        return rank;
    }

private:
    // The first eight different types stay in the list; the ninth and later ones go to the hash.
    static constexpr size_t kFew = 8;
    std::vector<std::pair<QString, int>> m_few;
    QHash<QString, int> m_more;
};

} // namespace

QString LedgerStatement::narration(const Row &entry, const Row &voucher)
{
    return narration(
        entry.value(VoucherColumns::shortNarration), voucher.value(VoucherColumns::longNarration));
}

QString LedgerStatement::narration(const QVariant &shortNarration, const QVariant &longNarration)
{
    // The reference points at one of the two arguments, so choosing a source copies nothing.
    const QVariant &source = narrationSource(shortNarration, longNarration);
    return source.isNull() ? QString() : source.toString();
}

QString LedgerStatement::particulars(const Row &entry, const RowList &voucherEntries,
    const Row &voucher, const std::function<bool(const Row &)> &isOwnEntry)
{
    for (const Row &other : voucherEntries) {
        const QString account = other.value(VoucherColumns::account).toString();
        if (!account.isEmpty() && !isOwnEntry(other))
            return account;
    }
    // The size counts the entry's own line too, so a voucher holding nothing else has size 1.
    return particularsWithoutOther(narration(entry, voucher), voucherEntries.size());
}

QString LedgerStatement::particularsWithoutOther(const QString &text, qsizetype voucherLines)
{
    if (voucherLines != 1)
        return QStringLiteral("Unknown Account");
    const QString lower = text.toLower();
    if (text.isEmpty())
        return QStringLiteral("Suspense Account");
    // "to" is tried before "from": "Transfer from Cash to Bank" gives "Bank", while "Transfer from
    // Cash" gives "Cash".
    if (lower.contains(QLatin1String("to ")))
        return afterWord(text, QStringLiteral("to"));
    if (lower.contains(QLatin1String("from ")))
        return afterWord(text, QStringLiteral("from"));
    return QStringLiteral("Suspense Account");
}

std::optional<QDateTime> LedgerStatement::parseDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime time = value.toDateTime();
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        // startOfDay gives the first moment that exists on that day, even where a clock change
        // skips midnight.
        return date.isValid() ? std::optional(date.startOfDay()) : std::nullopt;
    }
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // The full date-time is tried first, since reading the day alone would drop the time.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            time = date.startOfDay();
    }
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// The lower rank comes first within one moment. Case is ignored, and a type not listed here, such
// as "contra", gets 999 and follows the listed ones.
int LedgerStatement::voucherTypeRank(const QString &voucherType)
{
    const QString type = voucherType.toLower();
    if (type == QLatin1String("sales") || type == QLatin1String("sale"))
        return 1;
    if (type == QLatin1String("purchase"))
        return 2;
    if (type == QLatin1String("rental"))
        return 3;
    if (type == QLatin1String("rental_deposit"))
        return 4;
    if (type == QLatin1String("journal"))
        return 5;
    if (type == QLatin1String("receipt"))
        return 6;
    if (type == QLatin1String("payment"))
        return 7;
    return 999;
}

void LedgerStatement::sortRows(RowList &rows)
{
    // The callbacks return references, so a row without the key needs an object that outlives the
    // call.
    static const QVariant none;
    const auto held = [&rows](qsizetype i, const QString &key) -> const QVariant & {
        const Row &row = rows.at(i);
        const auto found = row.constFind(key);
        return found == row.constEnd() ? none : *found;
    };
    const QString date = QStringLiteral("date");
    const QString type = QStringLiteral("voucherType");
    // The order is complete before a row is moved, because the callbacks read the rows in place.
    const auto order = sortedOrder(
        rows.size(), [&](qsizetype i) -> const QVariant & { return held(i, date); },
        [&](qsizetype i) -> const QVariant & { return held(i, type); });
    RowList sorted;
    sorted.reserve(rows.size());
    // Each position occurs once in the order, so no row is taken after it was moved from.
    for (const qsizetype i : order)
        sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}

std::vector<qsizetype> LedgerStatement::sortedOrder(qsizetype count,
    const std::function<const QVariant &(qsizetype)> &dateOf,
    const std::function<const QVariant &(qsizetype)> &typeOf)
{
    // Compared field by field in the order declared, so moving a field changes the sort. False is
    // less than true, which puts readable dates first.
    struct Key
    {
        bool unreadable;
        qint64 msecs;
        int rank;
        auto operator<=>(const Key &) const = default;
    };
    LedgerMoments moments;
    TypeRanks ranks;
    std::vector<std::pair<Key, qsizetype>> keys;
    keys.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto moment = moments.of(dateOf(i));
        // Unreadable dates all get 0 milliseconds, so among themselves they are ordered by rank.
        keys.push_back({{!moment.has_value(), moment.value_or(0), ranks.of(typeOf(i))}, i});
    }
    // Compares the keys without the positions; equal keys are left to the stable sort, which keeps
    // their order.
    const auto before = [](const auto &a, const auto &b) { return a.first < b.first; };
    // Books are mostly written in date order: such lines need no sorting.
    if (!std::is_sorted(keys.begin(), keys.end(), before))
        std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const auto &key : keys)
        order.push_back(key.second);
    return order;
}

RowList LedgerStatement::filterByDate(
    const RowList &rows, const std::optional<QDateTime> &from, const std::optional<QDateTime> &to)
{
    if (!from && !to)
        return rows;
    RowList kept;
    for (const Row &row : rows) {
        const auto date = parseDate(row.value(QStringLiteral("date")));
        // A row exactly on a bound stays. An end given as midnight would drop the later rows of
        // that day, which is why the last moment of the day is the bound to pass.
        if (date && ((from && *date < *from) || (to && *date > *to)))
            continue;
        kept.append(row);
    }
    return kept;
}

// The rows must already be in statement order. With an opening of 100, a debit of 50 and then a
// credit of 30 store 150 and 120. The sum stays in Money and becomes a double only when stored, so
// conversions do not build up.
void LedgerStatement::applyRunningBalance(RowList &rows, Money opening)
{
    Money running = opening;
    for (Row &row : rows) {
        running += RowValues::money(row.value(QStringLiteral("debit")))
            - RowValues::money(row.value(QStringLiteral("credit")));
        row.insert(QStringLiteral("balance"), running.toDouble());
    }
}

QString LedgerStatement::csvHeader()
{
    return QStringLiteral(
        "Date,Voucher Type,Voucher No,Particulars,Debit,Credit,Balance,Narration");
}

QString LedgerStatement::toCsv(const RowList &rows)
{
    QString csv = csvHeader() + QLatin1Char('\n');
    for (const Row &row : rows) {
        const QDate date = parseDate(row.value(QStringLiteral("date")))
                               .value_or(QDateTime::currentDateTime())
                               .date();
        const auto text = [&row](const char *key) { return row.value(key).toString(); };
        // Day and month are not padded: 1 April 2025 is written "1-4-2025".
        csv += Csv::record({
                   QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year()),
                   text("voucherType"),
                   text("voucherNo"),
                   text("particulars"),
                   Csv::Field::number(RowValues::money(row.value(QStringLiteral("debit")))),
                   Csv::Field::number(RowValues::money(row.value(QStringLiteral("credit")))),
                   Csv::Field::number(RowValues::money(row.value(QStringLiteral("balance")))),
                   {text("narration"), Csv::Quote::Always},
               })
            + QLatin1Char('\n');
    }
    return csv;
}

} // namespace torvane
