#pragma once

#include "core/row.h"

#include <QByteArray>

namespace torvane {

// One rental as a one-page PDF: the firm's box, the rental's and the tenant's particulars side
// by side, the product row, the totals (total rent, the security deposit taken off, the final
// amount) and, at the foot of the page, the footer.
//
// `rental` is the rentals row: voucher_no, voucher_date, rental_period, rental_start_time,
// rental_end_time, status, account_name, contact or phone, email, address, state, gstin,
// product_name, product_quantity, rent_amount, total_rental_amount, and the deposit as
// deposit_credit_amount or credit_amount.
class RentalVoucherDocument
{
public:
    static QByteArray render(const Row &rental, const Row &company);
};

} // namespace torvane
