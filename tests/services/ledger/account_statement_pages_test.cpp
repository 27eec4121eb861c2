/*
 * Checks that an account statement read page by page equals the one read whole, in rows, running
 * balances and totals. SetUp writes the books, then everyPage takes the first page and the figures
 * from getStatementStart and asks getStatementPage for the rest, using the number of rows held so
 * far as the offset. The first test does this over books that can be paged, for open and closed
 * periods. The second adds one awkward voucher at a time and checks whether the first read is a
 * page or already the complete statement; the joined rows must match either way.
 */
#include "services/ledger/account_ledger_service.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/ledger_period.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace torvane;

namespace {

using Period = std::pair<std::optional<QDateTime>, std::optional<QDateTime>>;

// Books whose lines carry their accounts' ids, as the posting services write them: a few
// vouchers a day over six weeks, several of one moment in each type, an opening before the
// period and lines on the last day after its end.
class StatementPages : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        m_cash = account("Cash");
        m_sales = account("Sales");
        m_rent = account("Rent");
        // These two come before the June period, so they reach its statement only through the
        // opening balance.
        linked("OB", "ADJUSTMENT", "2025-05-20T09:00:00.000", {{m_cash, 1000, 0}});
        linked("M1", "PAYMENT", "2025-05-31T23:30:00.000", {{m_cash, 0, 40}, {m_rent, 40, 0}});
        const char *types[] = {"PAYMENT", "SALE", "JOURNAL", "RECEIPT", "Sales"};
        for (int day = 0; day < 40; ++day) {
            const QString date
                = QDate(2025, 6, 1).addDays(day).toString(Qt::ISODate) + "T10:00:00.000";
            // A day gets one to four vouchers, all at 10:00, each with the next type in the list.
            // Time alone cannot order them, so the voucher's type has to.
            for (int k = 0; k <= day % 4; ++k) {
                const QString type = QString::fromLatin1(types[(day + k) % 5]);
                // Quarters are exact in binary, for example 12.25 for day 2 and k 1, so sums of
                // these amounts carry no rounding error into the exact comparison of rows.
                const double amount = 10 + day + k / 4.0;
                const QString number = QStringLiteral("V%1-%2").arg(day).arg(k);
                if (type == QLatin1String("PAYMENT"))
                    linked(number, type, date, {{m_cash, 0, amount}, {m_rent, amount, 0}});
                else if (k == 2)
                    // The account twice in one voucher: both lines are its rows.
                    linked(number, type, date,
                        {{m_cash, amount, 0}, {m_sales, 0, 2 * amount}, {m_cash, amount, 0}});
                else
                    linked(number, type, date, {{m_cash, amount, 0}, {m_sales, 0, amount}});
            }
        }
        linked("LATE", "RECEIPT", "2025-07-05T15:00:00.000", {{m_cash, 7, 0}, {m_sales, 0, 7}});
    }
    // A voucher whose (account id, debit, credit) lines carry their ids.
    static void linked(const QString &number, const QString &type, const QString &date,
        const QList<std::tuple<qint64, double, double>> &lines)
    {
        // The header goes in first because its lines need the id the store gives it.
        const Row header = db().from("transactions")
                               .insert(Row {{"voucher_no", number}, {"voucher_type", type},
                                   {"transaction_date", date}, {"long_narration", number}})
                               .select("id")
                               .single();
        RowList rows;
        int order = 0;
        for (const auto &[id, debit, credit] : lines) {
            // The name is read back by id so that the two ways a line points to its account agree.
            const QString name = db().from("accounts")
                                     .select("account_name")
                                     .eq("id", id)
                                     .single()
                                     .value("account_name")
                                     .toString();
            rows.append(
                {{"transaction_id", header.value("id")}, {"account", name}, {"account_id", id},
                    {"debit_amount", debit}, {"credit_amount", credit}, {"entry_order", order++}});
        }
        db().from("transaction_entries").insert(rows).execute();
    }
    // The two ends treat their time of day differently. The start's 15:00 does not cut the first
    // day: V0-0 at 10:00 on 1 June is still a row. The end's 12:00 does cut the last day, so LATE
    // at 15:00 on 5 July stays out.
    static Period june()
    {
        return {
            QDateTime(QDate(2025, 6, 1), QTime(15, 0)), QDateTime(QDate(2025, 7, 5), QTime(12, 0))};
    }
    // The first page and those after it, read until one comes back empty.
    static RowList everyPage(
        const Period &period, int limit, AccountLedgerService::Statement &start)
    {
        // When the store cannot page the books, this first read may hold more rows than the limit,
        // so the limit is checked on the later pages only.
        start = AccountLedgerService::getStatementStart("Cash", period.first, period.second, limit);
        RowList rows = start.rows;
        // The bound stops the loop if pages never run out; these books have far fewer than 1000
        // rows even at one row a page.
        for (int guard = 0; guard < 1000; ++guard) {
            const RowList page = AccountLedgerService::getStatementPage(
                "Cash", period.first, period.second, int(rows.size()), limit);
            if (page.isEmpty())
                break;
            EXPECT_LE(page.size(), limit);
            rows.append(page);
        }
        return rows;
    }
    qint64 m_cash = 0;
    qint64 m_sales = 0;
    qint64 m_rent = 0;
};

TEST_F(StatementPages, PagesJoinIntoTheWholeStatementWithItsFiguresFromTheStore)
{
    // Each end of the period is tried both set and open.
    const Period periods[] = {
        june(),
        {std::nullopt, june().second},
        {june().first, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Period &period : periods) {
        const auto whole
            = AccountLedgerService::getAccountStatement("Cash", period.first, period.second);
        // The largest limit must leave rows for a second page. The June period has 86 vouchers, 14
        // of them with the account twice, so 100 rows: at limit 64 they come as 64, then 36, then
        // an empty page.
        ASSERT_GT(whole.rows.size(), 90);
        // A limit of 1 puts a page break between all neighbouring rows, also between the two lines
        // of a voucher that names the account twice.
        for (const int limit : {1, 7, 64}) {
            AccountLedgerService::Statement start;
            const RowList rows = everyPage(period, limit, start);
            SCOPED_TRACE(QStringLiteral("from %1, limit %2")
                             .arg(period.first ? period.first->toString(Qt::ISODate) : "-")
                             .arg(limit)
                             .toStdString());
            // Without this, a service that handed over the whole statement at once could pass the
            // row comparison without paging.
            EXPECT_FALSE(start.complete);
            EXPECT_EQ(start.rows.size(), limit);
            EXPECT_EQ(start.transactions, whole.rows.size());
            EXPECT_DOUBLE_EQ(start.opening, whole.opening);
            EXPECT_DOUBLE_EQ(start.totalDebits, whole.totalDebits);
            EXPECT_DOUBLE_EQ(start.totalCredits, whole.totalCredits);
            EXPECT_DOUBLE_EQ(start.closing, whole.closing);
            // Every row as the whole statement has it, its running balance included.
            EXPECT_EQ(rows, whole.rows);
        }
    }
    // The loop compares two readings with each other, so a mistake common to both would pass; the
    // values below are fixed ones.
    const auto whole
        = AccountLedgerService::getAccountStatement("Cash", june().first, june().second);
    // 1000 from OB less 40 from M1. Were V0-0 counted as before the period, its payment of 10
    // would make this 950.
    EXPECT_DOUBLE_EQ(whole.opening, 960);
    EXPECT_EQ(whole.rows.first().value("voucherNo"), "V0-0");
    // At one moment sales go before payments; 15:00 on the last day is after the period.
    EXPECT_EQ(whole.rows.last().value("voucherNo"), "V34-1");
}

TEST_F(StatementPages, BooksTheStoreCannotOrderGiveTheWholeStatement)
{
    struct Case
    {
        const char *what;
        std::function<void()> write;
        // True when the first read is expected to be one page of several, false when it should
        // already be complete.
        bool paged;
    };
    const Case cases[] = {
        {"a bill's day without a time, beside a sale at that day's first moment",
            [this] {
                // One moment: the sale goes first, though its text sorts after the day's.
                linked("D", "PURCHASE", "2025-06-10", {{m_cash, 5, 0}, {m_sales, 0, 5}});
                linked("M", "SALE", "2025-06-10T00:00:00.000", {{m_cash, 2, 0}, {m_sales, 0, 2}});
            },
            true},
        {"a day the calendar lacks in the period",
            [this] {
                // As text this date lies inside the period, but June has 30 days, so it names no
                // moment.
                linked("X", "JOURNAL", "2025-06-31", {{m_cash, 5, 0}, {m_sales, 0, 5}});
            },
            false},
        {"a line naming the account without its id",
            [] {
                test::writeLedgerVoucher(
                    "N", "JOURNAL", "2025-06-11T10:00:00.000", {{"Cash", 3, 0}, {"Sales", 0, 3}});
            },
            false},
        {"a time with an offset a day before the period",
            [this] {
                // 22:00 UTC on 31 May is already 1 June in a zone two or more hours ahead, so the
                // day in the text does not tell on which side of the start it falls.
                linked(
                    "Z", "JOURNAL", "2025-05-31T22:00:00.000Z", {{m_cash, 5, 0}, {m_sales, 0, 5}});
            },
            false},
        {"a date the period cannot place",
            [this] {
                linked("U", "JOURNAL", "05/06/2025", {{m_cash, 5, 0}, {m_sales, 0, 5}});
            },
            false},
        {"a date without a time long before the period",
            [this] {
                // This one still allows paging: wherever in its day it falls, it is before the
                // start and counts towards the opening.
                linked("E", "JOURNAL", "2024-01-02", {{m_cash, 5, 0}, {m_sales, 0, 5}});
            },
            true},
    };
    for (const Case &c : cases) {
        // The framework sets up once per test, so each case renews the books by hand. Otherwise a
        // voucher that prevents paging would stay and decide the cases after it.
        TearDown();
        SetUp();
        c.write();
        const auto whole
            = AccountLedgerService::getAccountStatement("Cash", june().first, june().second);
        // Pages of one line each: every line's place comes from the store's order.
        for (const int limit : {1, 10}) {
            AccountLedgerService::Statement start;
            const RowList rows = everyPage(june(), limit, start);
            EXPECT_EQ(!start.complete, c.paged) << c.what;
            EXPECT_EQ(rows, whole.rows) << c.what;
            EXPECT_DOUBLE_EQ(start.opening, whole.opening) << c.what;
            EXPECT_DOUBLE_EQ(start.closing, whole.closing) << c.what;
        }
    }
}

} // namespace
