#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

namespace torvane {

class BusyImportRun;

// Posts the receipts, payments, journals and contras of a Busy export through the voucher
// operations, each with its import key as one unit. The Busy number stays in the long
// narration; the books number the voucher as they number their own.
class BusyCashVoucherImport
{
public:
    static ImportOutcome saveReceiptVoucher(const Row &voucher, BusyImportRun &run);
    static ImportOutcome savePaymentVoucher(const Row &voucher, BusyImportRun &run);
    static ImportOutcome saveJournalToDatabase(const Row &voucher, BusyImportRun &run);
    static ImportOutcome saveContraToDatabase(const Row &voucher, BusyImportRun &run);
    // By `voucher_type` (else `type`); a kind without a saver (a credit note) is rejected.
    static ImportOutcome saveVoucher(const Row &voucher, BusyImportRun &run);

private:
    struct Kind;
    static ImportOutcome save(const Kind &kind, const Row &voucher, BusyImportRun &run);
};

} // namespace torvane
