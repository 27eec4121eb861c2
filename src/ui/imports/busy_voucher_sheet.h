#pragma once

#include "core/row.h"

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// The read-only sheet of one read payment, receipt, journal or contra: its number, date,
// total and type, and its account lines. Contras open the journal sheet.
class BusyVoucherSheet
{
public:
    // `row` is a review row of the cash kinds; the sheet shows the voucher it carries, or the
    // row itself when it carries none. Null without a navigator.
    static BottomSheet *open(QWidget *context, const QString &kind, const Row &row);
};

} // namespace torvane
