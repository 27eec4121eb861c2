#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace torvane {

// The pure steps of an account statement: the other side of an entry, the order of the rows, the
// date range, the running balance and the CSV text.
class LedgerStatement
{
public:
    // The entry's own narration when it has one (an empty one counts), else the voucher's.
    static QString narration(const Row &entry, const Row &voucher);
    static QString narration(const QVariant &shortNarration, const QVariant &longNarration);
    // The value that narration comes from: null when the statement shows none.
    static const QVariant &narrationSource(
        const QVariant &shortNarration, const QVariant &longNarration)
    {
        return shortNarration.isNull() ? longNarration : shortNarration;
    }

    // The first other account of the voucher; for a voucher of one entry the name after "to" or
    // "from" in its narration, else "Suspense Account"; otherwise "Unknown Account".
    static QString particulars(const Row &entry, const RowList &voucherEntries, const Row &voucher,
        const std::function<bool(const Row &)> &isOwnEntry);
    // The particulars of a voucher with no other named account: read from the narration when
    // the voucher has one line, else "Unknown Account".
    static QString particularsWithoutOther(const QString &narration, qsizetype voucherLines);

    // A date-time as it is, an ISO-8601 text parsed (a date alone is local midnight); anything
    // else is not a date.
    static std::optional<QDateTime> parseDate(const QVariant &value);

    // Oldest first; at one moment sales, purchases, rentals, rental deposits, journals, receipts,
    // payments, then the rest;
    // rows whose date cannot be read go last. Rows equal in both keys keep their order.
    static void sortRows(RowList &rows);
    // The same order as positions of `count` rows: row i has the date `dateOf(i)` and the
    // voucher type `typeOf(i)` (read as text), each read where it is held.
    static std::vector<qsizetype> sortedOrder(qsizetype count,
        const std::function<const QVariant &(qsizetype)> &dateOf,
        const std::function<const QVariant &(qsizetype)> &typeOf);
    // Both ends inclusive; an absent end does not limit; a row whose date cannot be read is kept.
    static RowList filterByDate(const RowList &rows, const std::optional<QDateTime> &from,
        const std::optional<QDateTime> &to);
    // `balance` of each row: `opening` plus debit minus credit summed from the first row, in
    // paise.
    static void applyRunningBalance(RowList &rows, Money opening = {});

    static QString csvHeader();
    // One line per row, RFC 4180 quoting (the narration always quoted), every line ending in a
    // line feed.
    static QString toCsv(const RowList &rows);

    static int voucherTypeRank(const QString &voucherType);
};

} // namespace torvane
