#pragma once

#include "core/row.h"

class QWidget;

namespace torvane {

class BottomSheet;

// Opens one saved double-entry voucher in a sheet (VoucherBottomSheet): its summary or its
// lines, an edit that opens the receipt, payment or journal screen on it, and a delete.
//
// `voucher` is the map the calling screen built (voucherType, voucherNo, date, debit, credit,
// narration, entries, transactionId, or the stored id, voucher_type and voucher_no);
// `organization` is handed on to the edit screens.
//
//   VoucherViewScreen::showAsBottomSheet(this, voucher, organization);
class VoucherViewScreen
{
public:
    static BottomSheet *showAsBottomSheet(
        QWidget *context, const Row &voucher, const Row &organization);
};

} // namespace torvane
