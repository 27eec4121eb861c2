#pragma once

struct sqlite3;

namespace torvane::cloud {

// torvane_group_sums(n, key1, ..., keyn, value1, ..., valuem): an aggregate SQL function that
// sums by key in a hash table, where GROUP BY would sort every row first.
// Its result is a JSON array with one array per group, in the order the groups were first met:
// [key1, ..., keyn, rows, sum1, ..., summ]. Keys are texts, whole numbers or null (null is a
// group of its own, as in GROUP BY). A sum of whole numbers (paise) is exact; once one of its
// values has a fraction it is a floating sum, as sum() gives; a null value adds nothing. Read
// it back with json_each:
//   SELECT g.value ->> 0, g.value ->> 1, (g.value ->> 2) / 100.0
//   FROM json_each((SELECT torvane_group_sums(1, account, paise) FROM lines)) g
class LocalGroupSums
{
public:
    static void install(sqlite3 *connection);
};

} // namespace torvane::cloud
