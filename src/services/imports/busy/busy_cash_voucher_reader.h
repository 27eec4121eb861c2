#pragma once

#include "core/row.h"

#include <QStringView>

namespace torvane {

// Receipts, payments, journals and contras of a Busy export as record maps (VchNo,
// voucher_no, voucher_number, Date, voucher_date, transaction_date, total_amount, the
// account keys, type, is_voucher, voucher_type and, where lines matter, entries). A voucher's
// total is what its kept debit lines add up to, the credit side when it has no debit line.
class BusyCashVoucherReader
{
public:
    static RowList parseReceiptsFromXml(QStringView text);
    static RowList parsePaymentsFromXml(QStringView text);
    static RowList parseJournalsFromXml(QStringView text);
    static RowList parseContrasFromXml(QStringView text);

private:
    enum class Kind { Receipt, Payment, Journal, Contra };
    static RowList parse(QStringView text, Kind kind);
    static Row cashVoucherOf(QStringView record, Kind kind);
    static Row journalOf(QStringView record);
    static Row contraOf(QStringView record);
};

} // namespace torvane
