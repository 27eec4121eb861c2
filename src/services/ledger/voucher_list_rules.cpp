/*
 * Prepares saved vouchers for their list: searches and orders them, words the account and date
 * cells, adds up a totals record and shapes one voucher for viewing. Dates are read from text by
 * readDate(), with one reading for list cells and another shared by editing and ordering.
 * viewRecord() renames stored columns to view keys, and storedKeys() fills the stored columns back
 * in from such keys. Totals are added as Money and handed out as doubles.
 */
#include "voucher_list_rules.h"

#include "core/money.h"
#include "core/row_values.h"
#include "services/base/voucher_columns.h"

#include <algorithm>

namespace torvane {

namespace {

using Reading = CashVoucherTraits::DateReading;

// Timestamps are tried before a bare date so that a time of day in the text is kept; a bare date
// becomes midnight.
std::optional<QDateTime> iso(const QString &text)
{
    for (Qt::DateFormat format : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime time = QDateTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return QDateTime(day, QTime(0, 0));
    return std::nullopt;
}

std::optional<QDateTime> pattern(const QString &text, const QString &format)
{
    const QDate day = QDate::fromString(text, format);
    return day.isValid() ? std::optional(QDateTime(day, QTime(0, 0))) : std::nullopt;
}

// "15-4-2024": three whole numbers split at "-", read as day, month and year.
std::optional<QDateTime> dayMonthYear(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    bool d = false;
    bool m = false;
    bool y = false;
    // QDate takes year, month, day, so the parts go in backwards: "15-4-2024" becomes QDate(2024,
    // 4, 15). isValid() then rejects days such as 31-2-2024.
    const QDate day(parts[2].toInt(&y), parts[1].toInt(&m), parts[0].toInt(&d));
    if (!d || !m || !y || !day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0));
}

// The shared date column wins, and the kind's own "_date" column is read only when that one is
// missing or null. An empty but non-null text does not cause the fallback.
QString storedDate(const CashVoucherTraits &traits, const Row &voucher)
{
    const QVariant stored = voucher.value(VoucherColumns::transactionDate);
    if (!stored.isNull() && stored.isValid())
        return stored.toString();
    return voucher.value(traits.lower() + QStringLiteral("_date")).toString();
}

double amountOfSide(const Row &entry, DCOption side, bool camelFallback)
{
    const ColumnKeys &line
        = side == DCOption::Debit ? VoucherColumns::lineDebit : VoucherColumns::lineCredit;
    const QString &stored = line.column;
    const QString &camel = line.key();
    QVariant value = entry.value(stored);
    // Only a missing or null column falls back to the camel key; a stored 0 stands.
    if ((value.isNull() || !value.isValid()) && camelFallback)
        value = entry.value(camel);
    bool ok = false;
    const double amount = value.toString().toDouble(&ok);
    return ok ? amount : 0.0;
}

// A stored date for ordering, read as an edit reads it; unset when it cannot be read.
std::optional<QDateTime> orderDate(const CashVoucherTraits &traits, const Row &voucher)
{
    return VoucherListRules::readDate(traits.editDates, storedDate(traits, voucher));
}

} // namespace

// ISO forms are tried first for every reading, and the reading only decides what else is accepted.
// "15/04/2024" is read under IsoDashSlash but stays unset under the other two.
std::optional<QDateTime> VoucherListRules::readDate(Reading reading, const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (const auto time = iso(text))
        return time;
    switch (reading) {
    case Reading::IsoDashSlash:
        if (const auto time = pattern(text, QStringLiteral("dd-MM-yyyy")))
            return time;
        return pattern(text, QStringLiteral("dd/MM/yyyy"));
    case Reading::IsoOrDayMonthYear:
        return dayMonthYear(text);
    case Reading::IsoOnly:
        break;
    }
    return std::nullopt;
}

RowList VoucherListRules::filtered(
    const CashVoucherTraits &traits, const RowList &rows, const QString &query)
{
    RowList shown;
    // Both sides are lowered, so the search ignores case; an empty query keeps every row.
    const QString needle = query.toLower();
    for (const Row &row : rows) {
        const QString number = row.value(VoucherColumns::voucherNo).toString().toLower();
        const QString narration = row.value(VoucherColumns::longNarration).toString().toLower();
        if (needle.isEmpty() || number.contains(needle) || narration.contains(needle))
            shown.append(row);
    }
    using Order = CashVoucherTraits::ListOrder;
    if (traits.listOrder == Order::AsLoaded)
        return shown;
    // Each date is read once here instead of again in every comparison of the sort.
    QList<std::pair<std::optional<QDateTime>, Row>> keyed;
    for (const Row &row : shown)
        keyed.append({orderDate(traits, row), row});
    // Taken once, so that all undated rows share one key and keep their loaded order. Reading the
    // clock inside the comparison would make its answers inconsistent. A voucher dated in the
    // future still comes before them.
    const QDateTime now = QDateTime::currentDateTime();
    if (traits.listOrder == Order::OldestFirst) {
        // Undated rows come after every dated one and keep their order among themselves.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            // Two undated rows must compare as equal, hence false for both orders, and neither
            // empty date may reach the comparison below.
            if (!a.first || !b.first)
                return a.first.has_value() && !b.first.has_value();
            return *a.first < *b.first;
        });
    } else {
        // An unreadable date counts as now, so such rows lead.
        std::stable_sort(keyed.begin(), keyed.end(), [&now](const auto &a, const auto &b) {
            return a.first.value_or(now) > b.first.value_or(now);
        });
    }
    shown.clear();
    for (const auto &[date, row] : keyed)
        shown.append(row);
    return shown;
}

QString VoucherListRules::accountCell(
    const CashVoucherTraits &traits, const QVariant &entries, DCOption side)
{
    using Cells = CashVoucherTraits::AccountCells;
    // totalsRecord() stores a text under "entries" for the other kinds but no entries at all for a
    // payment, so a payment's totals row goes on to the placeholder at the end.
    const bool payment = traits.kind == CashVoucherKind::Payment;
    if (entries.typeId() == QMetaType::QString && !payment)
        return {}; // the totals row
    QStringList names;
    for (const QVariant &item : entries.toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const Row entry = item.toMap();
        const QString account = entry.value(VoucherColumns::account).toString();
        // Keeps entries with an amount above zero on the asked side. Only the single-name styles
        // also look under the camel key for that amount.
        if (account.isEmpty()
            || amountOfSide(entry, side, traits.accountCells != Cells::AllNames) <= 0)
            continue;
        names.append(account);
        // With debits on Rent and Fuel, AllNames shows "Rent, Fuel" and the other styles stop at
        // "Rent".
        if (traits.accountCells != Cells::AllNames)
            break;
    }
    if (!names.isEmpty())
        return names.join(QStringLiteral(", "));
    if (traits.accountCells == Cells::FirstOrNamedNone)
        return side == DCOption::Debit ? QStringLiteral("No Debit Account")
                                       : QStringLiteral("No Credit Account");
    return QStringLiteral("-");
}

// Shows "2024-04-15" as "15/04/2024" and leaves unreadable text unchanged, which lets the "TOTAL"
// label of a payment's totals row through.
QString VoucherListRules::dateCell(const CashVoucherTraits &traits, const QVariant &value)
{
    const QString text = value.toString();
    const auto time = readDate(traits.listDates, text);
    return time ? time->toString(QStringLiteral("dd/MM/yyyy")) : text;
}

// A missing or unreadable date opens the edit at the current time, so the result is always a
// usable date.
QDateTime VoucherListRules::editDate(const CashVoucherTraits &traits, const Row &voucher)
{
    return readDate(traits.editDates, storedDate(traits, voucher))
        .value_or(QDateTime::currentDateTime());
}

// Adds up only the rows passed in, so after a search the totals cover the matches alone.
Row VoucherListRules::totalsRecord(const CashVoucherTraits &traits, const RowList &shown)
{
    Money debit;
    Money credit;
    for (const Row &row : shown) {
        debit += RowValues::money(row.value(VoucherColumns::totalDebit));
        credit += RowValues::money(row.value(VoucherColumns::totalCredit));
    }
    Row totals {{VoucherColumns::totalDebit, debit.toDouble()},
        {VoucherColumns::totalCredit, credit.toDouble()}};
    // Payments carry their labels in other columns: "TOTAL" stands in the date, and 12 shown rows
    // give "12 Records" as the number.
    if (traits.kind == CashVoucherKind::Payment) {
        totals.insert(VoucherColumns::transactionDate, QStringLiteral("TOTAL"));
        totals.insert(VoucherColumns::voucherNo, QStringLiteral("%1 Records").arg(shown.size()));
        totals.insert(QStringLiteral("actions"), QStringLiteral("Actions"));
        return totals;
    }
    totals.insert(VoucherColumns::voucherNo, QStringLiteral("Total"));
    totals.insert(VoucherColumns::transactionDate, QString());
    // Must stay a text: accountCell() knows the totals row by it and leaves the cell empty.
    totals.insert(QStringLiteral("entries"), QString());
    totals.insert(VoucherColumns::longNarration, QString());
    return totals;
}

Row VoucherListRules::viewRecord(const CashVoucherTraits &traits, const Row &voucher)
{
    // The balance is subtracted in Money before the conversion to double, so equal debit and
    // credit give exactly 0.
    const Money debit = RowValues::money(voucher.value(VoucherColumns::totalDebit));
    const Money credit = RowValues::money(voucher.value(VoucherColumns::totalCredit));
    return {
        {QStringLiteral("voucherType"), traits.word},
        {QStringLiteral("voucherNo"), voucher.value(VoucherColumns::voucherNo)},
        {QStringLiteral("date"), storedDate(traits, voucher)},
        {QStringLiteral("debit"), debit.toDouble()},
        {QStringLiteral("credit"), credit.toDouble()},
        {QStringLiteral("balance"), (debit - credit).toDouble()},
        {QStringLiteral("particulars"), traits.particulars()},
        {QStringLiteral("narration"), voucher.value(VoucherColumns::longNarration)},
        {QStringLiteral("entries"), voucher.value(QStringLiteral("entries")).toList()},
        {QStringLiteral("transactionId"), voucher.value(VoucherColumns::id)},
    };
}

// Works on a copy and leaves the view keys in it, so a record from viewRecord() can be read by
// code that expects stored columns.
Row VoucherListRules::storedKeys(const Row &voucher)
{
    Row stored = voucher;
    using C = VoucherColumns;
    // Each pair is the stored column and the view key that can stand in for it; the names must
    // match those viewRecord() writes.
    const std::pair<const QString &, const char *> keys[]
        = {{C::id, "transactionId"}, {C::voucherNo, "voucherNo"}, {C::transactionDate, "date"},
            {C::longNarration, "narration"}, {C::totalDebit, "debit"}, {C::totalCredit, "credit"}};
    for (const auto &[own, view] : keys) {
        const QVariant value = voucher.value(own);
        // A value already in the stored column wins, and nothing is inserted when the view key is
        // absent too.
        if ((value.isNull() || !value.isValid()) && voucher.contains(QLatin1String(view)))
            stored.insert(own, voucher.value(QLatin1String(view)));
    }
    return stored;
}

} // namespace torvane
