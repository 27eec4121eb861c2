#pragma once

#include "core/row.h"

#include <QByteArray>

namespace torvane {

// The purchase list report as PDF pages: the firm's box on the first page, then one table row
// per purchase (date, voucher, party, item count, amount) with its header on every page, and
// the footer on every page. The sales list report is the same table of sales.
//
// Each purchase: voucher_date or voucherDate, voucher_number or voucherNumber, party or account,
// items (a list), total_amount or totalAmount; a sale has its items under sale_items.
class PurchaseListDocument
{
public:
    static QByteArray render(const RowList &purchases, const Row &company);
    static QByteArray renderSales(const RowList &sales, const Row &company);
};

} // namespace torvane
