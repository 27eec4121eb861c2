#pragma once

#include "cash_voucher_traits.h"
#include "core/row.h"
#include "dc_option.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// How the saved-voucher lists of the receipt, payment, journal and contra screens show their
// rows: the search and order, the account and date cells, the totals row, the record the
// voucher view receives and the date an edit starts from.
class VoucherListRules
{
public:
    // Rows whose number or long narration holds `query` (any case, as typed), in the kind's
    // order.
    static RowList filtered(
        const CashVoucherTraits &traits, const RowList &rows, const QString &query);

    // The account names of one side of the voucher's `entries`, as the kind's list shows them.
    static QString accountCell(
        const CashVoucherTraits &traits, const QVariant &entries, DCOption side);
    // "15/04/2024" from a stored date; an empty value stays empty, an unreadable one as it is.
    static QString dateCell(const CashVoucherTraits &traits, const QVariant &value);
    // The date an edit of `voucher` starts with: the stored date as the kind reads it, else now.
    static QDateTime editDate(const CashVoucherTraits &traits, const Row &voucher);
    // A stored date read as the kind's list and edit do; unset when it cannot be read.
    static std::optional<QDateTime> readDate(
        CashVoucherTraits::DateReading reading, const QString &text);

    // The totals row over the shown rows.
    static Row totalsRecord(const CashVoucherTraits &traits, const RowList &shown);
    // What the voucher view sheet receives for a saved voucher.
    static Row viewRecord(const CashVoucherTraits &traits, const Row &voucher);
    // A voucher handed over for editing in the stored row's keys: the view sheet hands back the
    // view record when it found no stored voucher, so its keys stand in for missing stored ones.
    static Row storedKeys(const Row &voucher);
};

} // namespace torvane
