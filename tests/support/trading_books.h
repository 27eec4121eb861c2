#pragma once

#include <QDateTime>

namespace torvane::test {

// A small firm on the default chart, posted through the services on `day` for the signed-in
// user: capital 50,000 into the till; 10 of wheat as opening stock at 200; a purchase of 5 at 20
// from Kumar Mills; a GST sale of 3 at 50 to Rao Stores; 700 of rent received into the till and
// a journal of 250 of rent paid. Stock at cost: opening 200, closing 240; sales 150, gross profit
// 90, net profit 540.
void postTradingBooks(const QDateTime &day);

} // namespace torvane::test
