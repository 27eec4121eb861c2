#pragma once

#include "core/row.h"

#include <QByteArray>

namespace torvane {

// One purchase voucher as PDF pages: the firm and the title, the supplier, number and date,
// the item table (its header again on each page it runs on to), the subtotal, tax and total,
// and the footer on every page.
//
// `voucher`: party or account, voucher_number, voucher_date, totalAmount or total_amount,
// taxAmount or tax_amount; without a tax amount, the tax is the input GST of its cgst_amount,
// sgst_amount and igst_amount, else of its GST bill sundries (bill_sundry_items). The subtotal
// is the total less the tax. Each item: product_name or item, qty or quantity, unit, price or
// rate, amount.
class PurchaseVoucherDocument
{
public:
    static QByteArray render(const Row &voucher, const RowList &items, const Row &company);
};

} // namespace torvane
