/*
 * Tests the summary, page and breakdown procedures of an account statement on one small set of
 * books. The fixture signs up an owner and writes six vouchers, each with a Cash line and a Sales
 * line that mirrors it, and the tests then ask for the statement of Cash. Some tests add vouchers
 * of their own first, so their figures are those of the fixture plus these. Expected amounts are
 * worked out by hand from the voucher table in SetUp.
 */
#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "core/row_values.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The books of tests/sql/statement_pages_test.sql: Cash lines carrying its id, three vouchers
// of one moment in two types, and one on the last day after the period's end.
class StatementPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("owner@example.in");
        m_cash = account("Cash");
        m_sales = account("Sales");
        struct Voucher
        {
            const char *no;
            const char *type;
            const char *date;
            double debit;
            double credit;
        };
        const Voucher vouchers[] = {
            {"OB", "ADJUSTMENT", "2025-05-20T09:00:00.000", 100, 0},
            {"A", "PAYMENT", "2025-06-01T10:00:00.000", 0, 10},
            {"B", "SALE", "2025-06-01T10:00:00.000", 20, 0},
            {"C", "Sales", "2025-06-01T10:00:00.000", 5, 0},
            {"D", "RECEIPT", "2025-06-02T08:00:00.000", 1.25, 0},
            {"E", "JOURNAL", "2025-06-03T18:00:00.000", 7, 0},
        };
        // The counter is raised before use, so the six vouchers are written at seconds 1 to 6. A
        // voucher added later without a second gets 0 and so counts as written before them.
        int second = 0;
        for (const Voucher &v : vouchers)
            voucher(v.no, v.type, v.date, v.debit, v.credit, ++second);
    }
    static qint64 account(const QString &name)
    {
        return db()
            .from("accounts")
            .insert(Row {{"account_name", name}, {"balance", 0.0}})
            .select("id")
            .single()
            .value("id")
            .toLongLong();
    }
    void voucher(const QString &number, const QString &type, const QVariant &date, double debit,
        double credit, int second = 0)
    {
        const QVariant id = db().from("transactions")
                                .insert(Row {{"voucher_no", number}, {"voucher_type", type},
                                    {"transaction_date", date}})
                                .select("id")
                                .single()
                                .value("id");
        // The second is padded to two digits, so 1 becomes "01" and the text stays a well-formed
        // time.
        const QString written
            = QStringLiteral("2025-07-01T10:00:%1").arg(second, 2, 10, QChar('0'));
        // The Sales line swaps debit and credit, which balances the voucher and gives the Cash
        // line a named other side.
        db().from("transaction_entries")
            .insert(RowList {{{"transaction_id", id}, {"account", "Cash"}, {"account_id", m_cash},
                                 {"entry_order", 0}, {"debit_amount", debit},
                                 {"credit_amount", credit}, {"created_at", written}},
                {{"transaction_id", id}, {"account", "Sales"}, {"account_id", m_sales},
                    {"entry_order", 1}, {"debit_amount", credit}, {"credit_amount", debit},
                    {"created_at", written}}})
            .execute();
    }
    // The default period ends at noon on 3 June, so voucher E, dated 18:00 that day, falls outside
    // it although it shares the day. Entries in the argument are laid over these defaults.
    QVariantMap period(const QVariantMap &more = {}) const
    {
        QVariantMap params {{"p_account_id", m_cash}, {"p_from", "2025-06-01"},
            {"p_through", "2025-06-03T12:00:00.000"}};
        params.insert(more);
        return params;
    }
    // Writes each line as voucher number, amount moved before it and other account, joined by
    // bars. A page without lines gives an empty text.
    static QString pageText(const QVariantMap &params)
    {
        QStringList seen;
        for (const auto &line : db().rpcTable("account_statement_page", params))
            seen.append(QStringLiteral("%1 %2 %3")
                            .arg(line.value("voucher_no").toString(),
                                RowValues::money(line.value("moved_before")).toString(),
                                line.value("other_account").toString()));
        return seen.join(u'|');
    }

    test::TestCloud cloud;
    qint64 m_cash = 0;
    qint64 m_sales = 0;
};

TEST_F(StatementPagesTest, FiguresAndPagesInStatementOrderWithWhatMovedBeforeEachLine)
{
    const RowList summary = db().rpcRows("account_statement_summary", period());
    ASSERT_EQ(summary.size(), 1);
    const Row &figures = summary.first();
    // The opening is OB alone, the only voucher before June. Debits are 20 + 5 + 1.25 = 26.25 from
    // B, C and D, the credit of 10 is A, and these make the four lines.
    EXPECT_DOUBLE_EQ(figures.value("opening").toDouble(), 100);
    EXPECT_DOUBLE_EQ(figures.value("debits").toDouble(), 26.25);
    EXPECT_DOUBLE_EQ(figures.value("credits").toDouble(), 10);
    EXPECT_EQ(figures.value("lines").toInt(), 4);
    EXPECT_EQ(figures.value("irregular").toInt(), 0);
    EXPECT_EQ(figures.value("first_day").toString(), "2025-06-01");
    EXPECT_EQ(figures.value("last_day").toString(), "2025-06-02");

    struct Case
    {
        int offset;
        int limit;
        const char *expected;
    };
    // A, B and C share one moment, yet the two sales come before the payment although A was
    // written first. The amount before each line runs 0, 20, 25, then 25 - 10 = 15. It counts from
    // the start of the period and not of the page, so a page at offset 1 still begins with 20.
    // Offset 4 lies past the last line and gives nothing.
    const Case cases[] = {
        {0, 10, "B 0.00 Sales|C 20.00 Sales|A 25.00 Sales|D 15.00 Sales"},
        {1, 2, "C 20.00 Sales|A 25.00 Sales"},
        {3, 5, "D 15.00 Sales"},
        {4, 5, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pageText(period({{"p_offset", c.offset}, {"p_limit", c.limit}})), c.expected)
            << c.offset;
    // Without a period the statement starts at OB with nothing before it, and E comes in with 115
    // + 1.25 = 116.25.
    EXPECT_EQ(pageText({{"p_account_id", m_cash}, {"p_limit", 10}}),
        "OB 0.00 Sales|B 100.00 Sales|C 120.00 Sales|A 125.00 Sales|D 115.00 Sales|E 116.25 Sales");
}

TEST_F(StatementPagesTest, CountsTheDatesItCannotOrderNearThePeriodOnly)
{
    voucher("F", "JOURNAL", "2025-06-00", 1, 0);
    voucher("G", "JOURNAL", "2024-01-02", 1, 0);
    voucher("H", "JOURNAL", QVariant(), 1, 0);
    voucher("I", "PURCHASE", "2025-06-02", 1, 0);
    const RowList summary = db().rpcRows("account_statement_summary", period());
    ASSERT_EQ(summary.size(), 1);
    EXPECT_EQ(summary.first().value("irregular").toInt(), 2)
        << "F on a day the calendar lacks, and H with no day at all";
}

TEST_F(StatementPagesTest, BreakdownSumsTheHistoryByMonthAndTypeInStatementOrder)
{
    // An empty type forms a group of its own with an empty label, hence the two spaces in the last
    // expected text. June then sums to 20 + 5 + 1.25 + 7 + 2 = 35.25 over six lines.
    voucher("F", QString(), "2025-06-04T09:00:00.000", 2, 0);
    QStringList seen;
    for (const Row &group : db().rpcRows("account_statement_breakdown", {{"p_account_id", m_cash}}))
        seen.append(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(group.value("kind").toString(), group.value("label").toString(),
                            RowValues::money(group.value("debit")).toString(),
                            RowValues::money(group.value("credit")).toString(),
                            group.value("lines").toString()));
    EXPECT_EQ(seen,
        QStringList({"month 2025-05 100.00 0.00 1", "month 2025-06 35.25 10.00 6",
            "type ADJUSTMENT 100.00 0.00 1", "type SALE 20.00 0.00 1", "type Sales 5.00 0.00 1",
            "type PAYMENT 0.00 10.00 1", "type RECEIPT 1.25 0.00 1", "type JOURNAL 7.00 0.00 1",
            "type  2.00 0.00 1"}));
}

TEST_F(StatementPagesTest, BreakdownTellsTiesApartAsTheStatementDoes)
{
    // Two types first seen in one moment, written in one second: the statement takes the line
    // written first, whatever the names.
    voucher("G", "Zed", "2025-04-01T09:00:00.000", 3, 0, 50);
    voucher("H", "Alpha", "2025-04-01T09:00:00.000", 4, 0, 50);
    QStringList seen;
    for (const Row &group : db().rpcRows("account_statement_breakdown", {{"p_account_id", m_cash}}))
        seen.append(group.value("kind").toString() + ' ' + group.value("label").toString() + ' '
            + group.value("lines").toString());
    // April leads although its vouchers were written last, at second 50, since months and types
    // follow the statement's order and not the order of writing.
    EXPECT_EQ(seen,
        QStringList({"month 2025-04 2", "month 2025-05 1", "month 2025-06 5", "type Zed 1",
            "type Alpha 1", "type ADJUSTMENT 1", "type SALE 1", "type Sales 1", "type PAYMENT 1",
            "type RECEIPT 1", "type JOURNAL 1"}));
}

} // namespace
} // namespace torvane
