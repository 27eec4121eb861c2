#pragma once

struct sqlite3;
struct sqlite3_value;

namespace torvane::cloud {

// The SQL functions that sum stock movements in one call a row, for stock_movement_totals.
// torvane_movement_sums(total_units_quantity, rate, total_units_value, transaction_date) keeps,
// for one group of movements, what these would give with SQLite's own arithmetic and its rules
// for whole and fractional sums, where q is `quantity` below:
//   count(*), sum(q), sum(CASE WHEN q > 0 THEN q END), sum(CASE WHEN q < 0 THEN -q END),
//   sum(abs(q) * coalesce(rate, 0)), sum(`paise`), max(transaction_date)
// and answers them as one pointer value; torvane_movement_pick(sums, n) reads the n-th of them:
//   SELECT torvane_movement_pick(torvane_movement_sums(...), 1) ... GROUP BY ...
// The pointer lives only while its group is answered: pick it in the same SELECT.
// torvane_movement_whole(sums, n) is round(coalesce(pick, 0), 6) of a sum (n = 1 to 4) that
// is a whole number, without the printing and reading back round() does, and NULL otherwise:
//   coalesce(torvane_movement_whole(s, 1), round(coalesce(torvane_movement_pick(s, 1), 0), 6))
// One call a row costs a fraction of the seven aggregates and their expressions.
// torvane_stock_kind(transaction_type) is 1 for a type that brings stock in (purchase, buy,
// opening, opening_stock, return_in, returnin), 2 for a sale (sale, sell), else 0, and NULL
// for none, as `transaction_type COLLATE NOCASE IN (...)` tells them, in one cheap call.
// torvane_sale_costs(total_units_quantity, rate, total_units_value, transaction_date,
// transaction_type) keeps, for one product's movements, its number of sales, the sum of their
// `paise` and the cost of the sales in paise: each at the average cost of the movements in
// dated at or before it; torvane_sale_pick(blob, n) reads them (n = 0, 1, 2). Types neither in
// nor a sale are left out, so one call a row replaces the kinds, amounts and sums SQL would
// work out for each.
class LocalMovementSums
{
public:
    // A movement's quantity and value in paise as the stock procedures read them.
    static constexpr const char *quantity = "coalesce(total_units_quantity, 0)";
    static constexpr const char *paise
        = "round(coalesce(total_units_value, abs(coalesce(total_units_quantity, 0)) * "
          "coalesce(rate, 0)) * 100)";

    static void installFunctions(sqlite3 *connection);
    // What torvane_stock_kind answers for a type: 1 in, 2 a sale, 0 neither, -1 for none.
    static int movementKind(sqlite3_value *type);
};

} // namespace torvane::cloud
