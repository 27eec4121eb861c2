/*
 * Compares the SQL aggregate torvane_group_sums with SQLite's own GROUP BY over a small in-memory
 * table. Its first argument tells how many of the next ones are keys; those after them are summed,
 * and the result is a JSON array holding one inner array per group: keys, row count, sums. Each
 * case runs two queries through grouped(), which flattens the rows to one text, so a single
 * comparison covers keys, counts, sums and order.
 */
#include "cloud/local/local_group_sums.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

using torvane::cloud::LocalGroupSums;

namespace {

// The groups read back through json_each, as the procedures read them, against GROUP BY over
// the same rows: each as "key|key|rows|sum|sum" in key order.
std::string grouped(SQLite::Database &db, const std::string &sql)
{
    SQLite::Statement st(db, sql);
    std::string out;
    while (st.executeStep()) {
        for (int c = 0; c < st.getColumnCount(); ++c)
            out += (c ? "|" : "")
                + (st.getColumn(c).isNull() ? "null" : st.getColumn(c).getString());
        out += ';';
    }
    return out;
}

} // namespace

TEST(LocalGroupSums, SumsByKeyAsGroupByDoes)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    // SQLite registers functions per connection, so this has to come before any query on `db` that
    // names the aggregate.
    LocalGroupSums::install(db.getHandle());
    db.exec("CREATE TABLE t (a, b, p, q, r)");
    // The columns have no declared type, so 3 and '3' stay different values and must form two
    // groups. The quotes, backslash and tab make the keys need JSON escaping.
    db.exec("INSERT INTO t VALUES ('Rent', 'x', 100, 1, 0.1), ('Rent', 'y', 250.0, NULL, 0.2), "
            "(NULL, 'x', 5, 2, 1.5), ('Rent', 'x', 7, 3, 2), ('say \"hi\"\\', 'x', 1, 1, -0.25), "
            "('tab' || char(9) || 'é', NULL, 2, 2, 3), (NULL, 'x', 10, 0, 1e-7), "
            "(3, 'x', 4, 4, 0.333), ('3', 'x', 6, 6, 4)");
    const struct Case
    {
        const char *name;
        const char *sums; // over t, read back in the order of `plain`
        const char *plain; // the same figures by GROUP BY
    } cases[] = {
        {"one key",
            "SELECT g.value ->> 0, g.value ->> 1, (g.value ->> 2) * 1.0, g.value ->> 3 FROM "
            "json_each((SELECT torvane_group_sums(1, a, p, q) FROM t)) g ORDER BY 1",
            "SELECT a, count(*), sum(p) * 1.0, coalesce(sum(q), 0) FROM t GROUP BY a ORDER BY 1"},
        {"two keys",
            "SELECT g.value ->> 0, g.value ->> 1, g.value ->> 2, (g.value ->> 3) * 1.0 FROM "
            "json_each((SELECT torvane_group_sums(2, a, b, p) FROM t)) g ORDER BY 1, 2",
            "SELECT a, b, count(*), sum(p) * 1.0 FROM t GROUP BY a, b ORDER BY 1, 2"},
        {"fractions",
            "SELECT g.value ->> 0, round(g.value ->> 2, 6) FROM json_each("
            "(SELECT torvane_group_sums(1, a, r) FROM t)) g ORDER BY 1",
            "SELECT a, round(sum(r), 6) FROM t GROUP BY a ORDER BY 1"},
        {"no values",
            "SELECT g.value ->> 0, g.value ->> 1 FROM json_each("
            "(SELECT torvane_group_sums(1, b) FROM t)) g ORDER BY 1",
            "SELECT b, count(*) FROM t GROUP BY b ORDER BY 1"},
        {"no rows",
            "SELECT g.value ->> 0 FROM json_each("
            "(SELECT torvane_group_sums(1, a, p) FROM t WHERE 0)) g",
            "SELECT a FROM t WHERE 0 GROUP BY a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(grouped(db, c.sums), grouped(db, c.plain)) << c.name;
    // Rent sums 100 + 250.0 + 7 = 357.0 over three rows, and 1 + 3 = 4 with the NULL passed over.
    // A fixed text also catches both queries coming back empty.
    EXPECT_NE(grouped(db, cases[0].sums).find("Rent|3|357.0|4;"), std::string::npos);
    // Three keys are asked for but only two columns follow, so the call has to fail.
    EXPECT_THROW(db.exec("SELECT torvane_group_sums(3, a, p) FROM t"), SQLite::Exception);
}
