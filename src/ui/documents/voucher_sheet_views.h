#pragma once

#include "core/row.h"

class QWidget;

namespace torvane {

// The two bodies of the voucher sheet. Type, number, date, totals and narration come from the
// caller's map; the accounts and the lines from the data shown (the loaded voucher, else the
// caller's map).
class VoucherSheetViews
{
public:
    static QWidget *simple(const Row &caller, const Row &shown);
    static QWidget *detailed(const Row &caller, const Row &shown);
};

} // namespace torvane
