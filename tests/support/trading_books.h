#pragma once

#include <QDateTime>

namespace torvane::test {

// A small firm on the default chart, posted through the services on `day` for the signed-in
// user: capital 50,000 into the till; 10 of wheat as opening stock at 200; a purchase of 5 at 20
// from Kumar Mills; a GST sale of 3 at 50 to Rao Stores; 700 of rent received into the till and
// a journal of 250 of rent paid. Stock at cost: opening 200, closing 240; sales 150, gross profit
// 90, net profit 540.
void postTradingBooks(const QDateTime &day);

// A newcomer's first day on the default chart, posted through the services on `day` for the
// signed-in user: 10 steel tumblers as opening stock worth 4,000; 100 bought at 250 from Ganesh
// Wholesale on bill "GW-1025" with CGST and SGST Input at 9% (25,000 + 4,500 = 29,500); 30 sold
// at 400 to Rao Stores in the state (12,000 + 1,080 CGST + 1,080 SGST = 14,160) and 20 at 450
// to Delhi Mart out of it (9,000 + 1,620 IGST = 10,620); 10,000 received from Rao Stores into
// cash, 5,000 paid to Ganesh Wholesale and a journal of 3,000 of rent paid in cash.
// Stock: 60 at an average cost of 29,000 / 110; net profit 4,818.18; balance sheet 37,098.18.
void postInputTaxBooks(const QDateTime &day);

} // namespace torvane::test
