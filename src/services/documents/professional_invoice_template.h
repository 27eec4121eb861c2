#pragma once

#include "core/row.h"

#include <QByteArray>

namespace torvane {

// The tax invoice of one sale as PDF pages (A4, 20 pt margins): the firm's header with its
// full address, the invoice and due dates with the place of supply, Bill To and Ship To, the
// item table (every line, its header again on each page it runs on to), then once the
// subtotal, the charges and discounts, the taxable value with each GST row and its rate
// ("CGST 9 %"), the grand total in figures and in words, payment information and the terms.
// The foot of every page names the invoice, its date and its buyer beside "Page n of m"; a
// short invoice with a few sundries takes one page.
//
// `company` is the organization map; `voucher` the sale row by its column names
// (voucher_number, voucher_date, place_of_supply, account, billing_address1, billing_gst_no,
// shipping_address, shipping_address1, bill_sundry_items, final_price, total_item_amount);
// each item has product_name, hsn_code, qty, unit, price and amount. Money is written
// "₹12,34,567.50".
class ProfessionalInvoiceTemplate
{
public:
    static QByteArray generateModernInvoice(
        const Row &company, const Row &voucher, const RowList &items);
};

} // namespace torvane
