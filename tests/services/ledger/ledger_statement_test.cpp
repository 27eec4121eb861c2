/*
 * Tests the steps LedgerStatement offers for building an account's statement from plain rows, with
 * no store behind them: naming the other side of a voucher, sorting, cutting to a period, running
 * the balance and writing CSV. Sorting and the running balance change the list they are given,
 * while filtering returns a new one. The order matters, because the balance adds up exactly the
 * rows it gets, in the order it gets them.
 */
#include "services/ledger/ledger_statement.h"

#include <gtest/gtest.h>

using torvane::LedgerStatement;
using torvane::Row;
using torvane::RowList;

namespace {

// The narration defaults to null, which is not the same as an empty text: null lets the voucher's
// narration speak, an empty one does not.
Row entry(const char *account, const QVariant &shortNarration = QVariant())
{
    return {{QStringLiteral("account"), QString::fromUtf8(account)},
        {QStringLiteral("short_narration"), shortNarration}};
}

// The voucher number is made of date and type, so a test can tell rows apart by it; two rows equal
// in both need a number of their own.
Row statementRow(const char *date, const char *type, double debit, double credit)
{
    return {{QStringLiteral("date"), QString::fromUtf8(date)},
        {QStringLiteral("voucherType"), QString::fromUtf8(type)},
        {QStringLiteral("voucherNo"), QStringLiteral("%1-%2").arg(date, type)},
        {QStringLiteral("debit"), debit}, {QStringLiteral("credit"), credit}};
}

QStringList numbersOf(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.value(QStringLiteral("voucherNo")).toString());
    return out;
}

} // namespace

TEST(LedgerStatement, ParticularsNameTheOtherSideOrReadTheNarration)
{
    // The caller decides what counts as the statement's own account. Trimming and lowering the
    // case here is what makes " CASH " the same account as "Cash".
    const auto isCash = [](const Row &e) {
        return e.value(QStringLiteral("account")).toString().trimmed().toLower() == "cash";
    };
    struct Case
    {
        const char *what;
        RowList entries; // the first is the statement's own entry
        QVariant longNarration;
        const char *particulars;
    };
    // With several lines the name comes from another account's line, passing over blank ones. With
    // one line it is the text after "to" or "from" as a whole word in any case, so "photo frame"
    // does not match. Text without such a word gives "Unknown Account"; no text gives "Suspense
    // Account".
    const Case cases[] = {
        {"second line", {entry("Cash"), entry(""), entry("Sales")}, {}, "Sales"},
        {"to", {entry("Cash", QStringLiteral("Paid to City Traders"))}, {}, "City Traders"},
        {"to only as part of a word", {entry("Cash", QStringLiteral("photo frame"))}, {},
            "Unknown Account"},
        {"from", {entry("Cash", QStringLiteral("Received FROM  Ravi "))}, {}, "Ravi"},
        {"voucher narration", {entry("Cash")}, QStringLiteral("Sent to Bank"), "Bank"},
        {"empty own narration wins", {entry("Cash", QStringLiteral(""))},
            QStringLiteral("Sent to Bank"), "Suspense Account"},
        {"no narration", {entry("Cash")}, {}, "Suspense Account"},
        {"both lines on this account", {entry("Cash"), entry(" CASH ")}, {}, "Unknown Account"},
    };
    for (const Case &c : cases) {
        const Row voucher {{QStringLiteral("long_narration"), c.longNarration}};
        EXPECT_EQ(LedgerStatement::particulars(c.entries.first(), c.entries, voucher, isCash),
            QString::fromUtf8(c.particulars))
            << c.what;
    }
}

TEST(LedgerStatement, SortsByMomentThenVoucherKindKeepingTies)
{
    // The time decides first, and the row whose date cannot be read goes last although it is a
    // sale. At 10:00 the order is sale, receipt, payment, contra, whatever order they came in.
    RowList rows = {
        statementRow("2024-04-02T10:00:00.000", "CONTRA", 1, 0),
        statementRow("2024-04-02T10:00:00.000", "RECEIPT", 1, 0),
        statementRow("not a date", "SALE", 1, 0),
        statementRow("2024-04-02T10:00:00.000", "SALE", 1, 0),
        statementRow("2024-04-01", "JOURNAL", 1, 0),
        statementRow("2024-04-02T10:00:00.000", "Payment", 1, 0),
        statementRow("2024-04-02T10:00:00.000", "CONTRA", 2, 0),
    };
    // Both contras would otherwise have the same number, and a swap of the two would go unseen.
    rows[6].insert(QStringLiteral("voucherNo"), QStringLiteral("second contra"));
    LedgerStatement::sortRows(rows);
    EXPECT_EQ(numbersOf(rows),
        (QStringList {"2024-04-01-JOURNAL", "2024-04-02T10:00:00.000-SALE",
            "2024-04-02T10:00:00.000-RECEIPT", "2024-04-02T10:00:00.000-Payment",
            "2024-04-02T10:00:00.000-CONTRA", "second contra", "not a date-SALE"}));
}

// Rows that come in order stay as they are, ties too; one row out of place at the end still
// moves.
TEST(LedgerStatement, RowsInOrderKeepItAndALateRowOutOfOrderStillMoves)
{
    struct Case
    {
        RowList rows;
        QStringList order;
    };
    // Same moment and type as the sale before it, so only the order of arrival can place it.
    Row second = statementRow("2024-04-02T10:00:00.000", "SALE", 2, 0);
    second.insert(QStringLiteral("voucherNo"), QStringLiteral("second sale"));
    // In the first case the receipt's time has no milliseconds but is the same moment as the
    // sales, so its type puts it after them.
    const QList<Case> cases {
        {{statementRow("2024-04-01", "JOURNAL", 1, 0),
             statementRow("2024-04-02T10:00:00.000", "SALE", 1, 0), second,
             statementRow("2024-04-02T10:00:00", "RECEIPT", 1, 0)},
            {"2024-04-01-JOURNAL", "2024-04-02T10:00:00.000-SALE", "second sale",
                "2024-04-02T10:00:00-RECEIPT"}},
        {{statementRow("2024-04-02", "JOURNAL", 1, 0), statementRow("2024-04-03", "JOURNAL", 1, 0),
             statementRow("2024-04-01", "JOURNAL", 1, 0)},
            {"2024-04-01-JOURNAL", "2024-04-02-JOURNAL", "2024-04-03-JOURNAL"}},
    };
    // Taken by copy because sortRows reorders the list in place.
    for (Case c : cases) {
        LedgerStatement::sortRows(c.rows);
        EXPECT_EQ(numbersOf(c.rows), c.order);
    }
}

TEST(LedgerStatement, RangeIsInclusiveAndTheRunningBalanceStartsInside)
{
    // The second and third rows lie exactly on the two ends of the period, and both are kept.
    RowList rows = {
        statementRow("2024-04-01T09:00:00.000", "RECEIPT", 500, 0),
        statementRow("2024-04-05T00:00:00.000", "PAYMENT", 0, 200.1),
        statementRow("2024-04-06T12:00:00.000", "RECEIPT", 0.2, 0),
        statementRow("2024-04-09T00:00:00.000", "RECEIPT", 99, 0),
    };
    const QDateTime from = QDate(2024, 4, 5).startOfDay();
    const QDateTime to = QDateTime(QDate(2024, 4, 6), QTime(12, 0));
    RowList kept = LedgerStatement::filterByDate(rows, from, to);
    // Filtering comes first, so the 500 received on 1 April is not in the balance: it starts from
    // zero, goes to -200.1 and then, with 0.2 added, to -199.9.
    LedgerStatement::applyRunningBalance(kept);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_DOUBLE_EQ(kept[0].value("balance").toDouble(), -200.1);
    EXPECT_DOUBLE_EQ(kept[1].value("balance").toDouble(), -199.9);
    // Without a start, the rows of 1 and 5 April remain, the latter exactly on the end. The source
    // rows can be used again because filtering left them as they were.
    EXPECT_EQ(LedgerStatement::filterByDate(rows, std::nullopt, from).size(), 2);
}

TEST(LedgerStatement, CsvQuotesFieldsAndWritesAmountsWithTwoDecimals)
{
    Row row = statementRow("2024-04-05T10:00:00.000", "RECEIPT", 1500, 0);
    row.insert(QStringLiteral("voucherNo"), QStringLiteral("RV_1001"));
    // Holds both a comma and quotes: the field is wrapped in quotes and the inner ones are
    // doubled.
    row.insert(QStringLiteral("particulars"), QStringLiteral("Sharma, Sons \"Ltd\""));
    row.insert(QStringLiteral("balance"), -250.5);
    row.insert(QStringLiteral("narration"), QStringLiteral("Rent, April"));
    // Text a spreadsheet would run as a formula shows as text; a negative amount stays a number.
    Row formula = statementRow("2024-04-06T10:00:00.000", "JOURNAL", 0, 100);
    // A leading minus makes this text look like a formula, so it gets an apostrophe in front. The
    // balance of -150 starts with a minus too, but is written as a bare number.
    formula.insert(QStringLiteral("voucherNo"), QStringLiteral("-JV_1"));
    formula.insert(QStringLiteral("particulars"), QStringLiteral("=HYPERLINK(\"x.example\")"));
    formula.insert(QStringLiteral("balance"), -150);
    formula.insert(QStringLiteral("narration"), QStringLiteral("@SUM(A1)"));
    const QString csv = LedgerStatement::toCsv({row, formula});
    // Dates come out as day-month-year without leading zeros or time. The apostrophe goes inside
    // the quotes, and the second narration is quoted though it has no comma or quote in it.
    EXPECT_EQ(csv,
        QStringLiteral("Date,Voucher Type,Voucher No,Particulars,Debit,Credit,Balance,"
                       "Narration\n"
                       "5-4-2024,RECEIPT,RV_1001,\"Sharma, Sons \"\"Ltd\"\"\",1500.00,"
                       "0.00,-250.50,\"Rent, April\"\n"
                       "6-4-2024,JOURNAL,'-JV_1,\"'=HYPERLINK(\"\"x.example\"\")\",0.00,100.00,"
                       "-150.00,\"'@SUM(A1)\"\n"));
    // No rows still give the header with its line break, so an empty statement is a valid table.
    EXPECT_EQ(LedgerStatement::toCsv({}), LedgerStatement::csvHeader() + "\n");
}
