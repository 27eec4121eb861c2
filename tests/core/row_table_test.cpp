/*
 * Checks a table that stores cells by row and column and turns into key-value rows on request.
 * Rows are appended first and then filled through the returned pointer. Leading columns can be
 * shared by a group of rows, some of those can carry over from an earlier group, and a column can
 * refer to rows of another table. Whichever way a value is stored, at() and toRows() must read it
 * as if each row held its own copy.
 */
#include "core/row_table.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(RowTable, KeepsEveryRowOfALargeResultInItsPlace)
{
    struct Case
    {
        const char *what;
        int columns;
        int rows;
    };
    const Case cases[] = {{"one column", 1, 5000}, {"many columns", 37, 900}, {"no rows", 3, 0}};
    for (const Case &c : cases) {
        // Two-digit names such as c02 and c10 sort in column order.
        QStringList names;
        for (int k = 0; k < c.columns; ++k)
            names << QStringLiteral("c%1").arg(k, 2, 10, QLatin1Char('0'));
        RowTable table(names);
        for (int r = 0; r < c.rows; ++r) {
            QVariant *values = table.appendRow();
            // With at most 37 columns, r * 100 + k differs for each cell, so a value landing in
            // the wrong place shows up.
            for (int k = 0; k < c.columns; ++k)
                values[k] = r * 100 + k;
        }
        ASSERT_EQ(table.size(), c.rows) << c.what;
        // Gathers up to 33,300 cell checks into one flag, so a fault gives one message and not
        // thousands.
        bool same = true;
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < c.columns; ++k)
                same = same && table.at(r, k) == QVariant(r * 100 + k);
        EXPECT_TRUE(same) << c.what;
        // Reading past the last row or column gives a null value; with no rows, row 0 is already
        // past the end.
        EXPECT_TRUE(table.at(c.rows, 0).isNull()) << c.what;
        EXPECT_TRUE(table.at(0, c.columns).isNull()) << c.what;
        EXPECT_EQ(RowTable::fromRows(table.toRows()).toRows(), table.toRows()) << c.what;
    }
}

// Columns out of key order, one name twice: each row's map holds every name once, the later
// column's value for the name it repeats, as a record's map does.
TEST(RowTable, RowsBecomeTheMapsOfTheirColumns)
{
    RowTable table({"narration", "amount", "date", "amount"});
    for (int r = 0; r < 3; ++r) {
        QVariant *values = table.appendRow();
        values[0] = QStringLiteral("line %1").arg(r);
        values[1] = r;
        values[2] = QStringLiteral("2024-04-0%1").arg(r + 1);
        values[3] = r * 10.5;
    }
    const RowList rows = table.toRows();
    ASSERT_EQ(rows.size(), 3);
    for (int r = 0; r < 3; ++r) {
        const Row expected {{"amount", r * 10.5},
            {"date", QStringLiteral("2024-04-0%1").arg(r + 1)},
            {"narration", QStringLiteral("line %1").arg(r)}};
        EXPECT_EQ(rows[r], expected) << r;
        // A single row's map and the full conversion must agree.
        EXPECT_EQ(table[r].toRow(), expected) << r;
    }
}

TEST(RowTable, ReadsAGroupsSharedValuesInEachOfItsRows)
{
    // The 2 makes the first two columns shared by a group; appendRow then points at the remaining
    // column, "line".
    RowTable table({QStringLiteral("voucher"), QStringLiteral("party"), QStringLiteral("line")}, 2);
    // A row before any group has nothing in the shared columns.
    *table.appendRow() = 0;
    for (int voucher = 1; voucher <= 700; ++voucher) {
        // Shared values are written once here and read by the rows appended until the next group.
        QVariant *shared = table.appendGroup();
        shared[0] = voucher;
        shared[1] = QStringLiteral("Party %1").arg(voucher);
        for (int line = 0; line < voucher % 3 + 1; ++line)
            *table.appendRow() = line;
    }
    // Vouchers have 2, 3 and 1 rows in turn, 6 for each three. The 233 full threes up to 699 give
    // 1,398 rows, the loose first row adds 1 and voucher 700 adds 2, making 1,401.
    ASSERT_EQ(table.size(), 1 + 700 / 3 * 6 + 2);
    EXPECT_TRUE(table.at(0, 0).isNull());
    EXPECT_EQ(table.at(0, 2), QVariant(0));
    const RowList rows = table.toRows();
    EXPECT_EQ(rows.at(1),
        (Row {{QStringLiteral("voucher"), 1}, {QStringLiteral("party"), QStringLiteral("Party 1")},
            {QStringLiteral("line"), 0}}));
    // Row 0 is the loose one and voucher 1 fills rows 1 and 2, so row 3 opens voucher 2.
    EXPECT_EQ(rows.at(3),
        (Row {{QStringLiteral("voucher"), 2}, {QStringLiteral("party"), QStringLiteral("Party 2")},
            {QStringLiteral("line"), 0}}));
    EXPECT_EQ(rows.last(),
        (Row {{QStringLiteral("voucher"), 700},
            {QStringLiteral("party"), QStringLiteral("Party 700")}, {QStringLiteral("line"), 1}}));
    EXPECT_TRUE(table.at(table.size(), 0).isNull());
}

// Groups 1 and 2 share one set of alike values, group 3 has its own, group 4 reads group 3's.
TEST(RowTable, ReadsTheAlikeValuesOfTheLastGroupThatGaveThem)
{
    // Of the three shared columns, the last two are alike values: appendGroup points at "voucher",
    // appendAlike at "transport" and "station".
    RowTable table({QStringLiteral("voucher"), QStringLiteral("transport"),
                       QStringLiteral("station"), QStringLiteral("line")},
        3, 2);
    *table.appendRow() = 0;
    const QStringList transports {"By road", "", "Rail", ""};
    for (int voucher = 1; voucher <= 4; ++voucher) {
        *table.appendGroup() = voucher;
        // Vouchers 2 and 4 give no alike values and must read those of 1 and 3; their entries in
        // transports are never used.
        if (voucher != 2 && voucher != 4) {
            QVariant *alike = table.appendAlike();
            alike[0] = transports[voucher - 1];
            alike[1] = voucher == 1 ? QVariant() : QVariant(QString());
        }
        *table.appendRow() = voucher * 10;
        *table.appendRow() = voucher * 10 + 1;
    }
    ASSERT_EQ(table.size(), 9);
    EXPECT_TRUE(table.at(0, 1).isNull());
    struct Case
    {
        int row;
        QVariant voucher;
        QVariant transport;
        QVariant station;
    };
    // Rows 4 and 8 are the second rows of vouchers 2 and 4, the ones that carry values over.
    const Case cases[] {{1, 1, QStringLiteral("By road"), {}},
        {4, 2, QStringLiteral("By road"), {}}, {5, 3, QStringLiteral("Rail"), QString()},
        {8, 4, QStringLiteral("Rail"), QString()}};
    for (const Case &c : cases) {
        EXPECT_EQ(table.at(c.row, 0), c.voucher) << c.row;
        EXPECT_EQ(table.at(c.row, 1), c.transport) << c.row;
        // An invalid value and a null QString both show as empty text, so validity is compared to
        // prove that the table keeps them distinct.
        EXPECT_EQ(table.at(c.row, 2).isValid(), c.station.isValid()) << c.row;
        // Odd rows are a voucher's first line and even rows its second: row 4 gives 20 + 5 % 2 =
        // 21.
        EXPECT_EQ(table.at(c.row, 3), QVariant(c.voucher.toInt() * 10 + (c.row + 1) % 2)) << c.row;
    }
    EXPECT_EQ(table.toRows().at(8).value(QStringLiteral("transport")), QStringLiteral("Rail"));
}

TEST(RowTable, ReadsKeptParentsAsTheirMaps)
{
    RowTable table({"name", "party"});
    RowTable parties({"city"});
    // Both tables grow together, so row r of parties belongs to row r of table.
    for (const char *name : {"first", "second"}) {
        table.appendRow()[0] = QString::fromLatin1(name);
        parties.appendRow()[0] = QStringLiteral("Pune");
    }
    // The flags say which rows have a parent. The second is false, so its party reads as null
    // although parties holds a row for it.
    table.setParents(1, parties, {true, false});

    EXPECT_EQ(table.toRows(),
        (RowList {{{"name", "first"}, {"party", Row {{"city", "Pune"}}}},
            {{"name", "second"}, {"party", QVariant()}}}));
    ASSERT_NE(table.parents(1), nullptr);
    // A column that was given no parents answers with nullptr, so callers must check before
    // following it.
    EXPECT_EQ(table.parents(0), nullptr);
    EXPECT_TRUE(table.hasParent(0, 1));
    EXPECT_FALSE(table.hasParent(1, 1));
    EXPECT_EQ(table.parents(1)->at(0, 0), "Pune");
}

} // namespace
} // namespace torvane
