/*
 * Checks how sales, purchases and ledger vouchers are joined into one flow of money. The fixture
 * writes rows straight into the three tables, and the cases read them back as totals (by kind, day
 * and account) or as pages of rows, with the same filter type for both. Much of the care goes to
 * what must agree between those readings: the name a voucher takes from its lines, the spelling of
 * its type, dates with and without a time, and the order of pages. The last cases need no books
 * and check the calendar periods and the change text.
 */
#include "services/analytics/voucher_flow_service.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

using Flow = VoucherFlowService;

// One counter numbers the vouchers of the three writers, so the numbers run on across the tables:
// a sale, a purchase and a payment in that order become S-1, P-2 and V-3. Cases that look a
// voucher up by number depend on the order of their writes.
class VoucherFlowBooks : public test::LedgerBooks
{
protected:
    void sale(double amount, const QString &date, const QString &party = "Asha Traders")
    {
        db().from("sales")
            .insert(Row {{"voucher_number", QStringLiteral("S-%1").arg(++m_number)},
                {"voucher_date", date}, {"account", party}, {"total_amount", amount}})
            .execute();
    }
    void purchase(double amount, const QString &date, const QString &party = "Ravi Supplies")
    {
        // Purchases keep the other side's name in "party", sales in "account". Both must come out
        // as the account of the flow.
        db().from("purchases")
            .insert(Row {{"voucher_number", QStringLiteral("P-%1").arg(++m_number)},
                {"voucher_date", date}, {"party", party}, {"total_amount", amount}})
            .execute();
    }
    qint64 voucher(const QString &type, double amount, const QString &date, const QString &first,
        const QString &narration = {})
    {
        // The named account is the first line and Cash the second, so a total that shows Cash for
        // such a voucher has taken the wrong line.
        const qint64 id = test::writeLedgerVoucher(QStringLiteral("V-%1").arg(++m_number), type,
            date, {{first, amount, 0.0}, {"Cash", 0.0, amount}}, narration);
        // The total on the voucher itself is set in a separate step, using the id the writer
        // returned.
        db().from("transactions").update({{"total_debit", amount}}).eq("id", id).execute();
        return id;
    }

private:
    int m_number = 0;
};

TEST_F(VoucherFlowBooks, SalesAndReceiptsFlowInPurchasesAndPaymentsOutJournalsNeither)
{
    sale(1000, "2025-03-02");
    // A type in small letters and a date with a time must count like the plain forms.
    voucher("receipt", 500, "2025-03-03T10:00:00", "Asha Traders");
    purchase(300, "2025-03-04");
    voucher("JOURNAL", 200, "2025-03-05", "Depreciation");
    const auto totals = Flow::totals({});
    EXPECT_DOUBLE_EQ(totals.inflow, 1500);
    EXPECT_DOUBLE_EQ(totals.outflow, 300);
    EXPECT_DOUBLE_EQ(totals.net(), 1200);
    // The journal moves no money in or out but is still a voucher, and its amount enters the
    // average: (1000 + 500 + 300 + 200) / 4 = 500.
    EXPECT_EQ(totals.vouchers, 4);
    EXPECT_DOUBLE_EQ(totals.average(), 500);
    ASSERT_EQ(totals.kinds.size(), 4);
    EXPECT_EQ(totals.kinds[3].name, "Journal");
    EXPECT_DOUBLE_EQ(totals.of("Receipt"), 500);
    // An account gathers its amounts across kinds: the sale of 1000 and the receipt of 500 make
    // 1500, which puts it ahead of Ravi Supplies with 300.
    EXPECT_EQ(totals.accounts[0].name, "Asha Traders");
    EXPECT_DOUBLE_EQ(totals.accounts[0].amount, 1500);
    EXPECT_EQ(totals.accounts[1].name, "Ravi Supplies");
}

TEST_F(VoucherFlowBooks, EveryVoucherOfAPeriodCountsAndPagesComeNewestFirst)
{
    // Two payments a day, one with a bare date and one at 15:00, make 60 vouchers and 30 × (10 +
    // 20) = 900. The remainder of the day by 7 spreads them over seven parties.
    for (int day = 1; day <= 30; ++day) {
        const QString date = QDate(2025, 4, day).toString(Qt::ISODate);
        voucher("PAYMENT", 10, date, QStringLiteral("Party %1").arg(day % 7));
        voucher("PAYMENT", 20, date + "T15:00:00", QStringLiteral("Party %1").arg(day % 7));
    }
    voucher("PAYMENT", 99, "2025-05-01", "Party 0");
    Flow::Filter april;
    april.from = QDate(2025, 4, 1);
    // The last day counts in full. A plain text comparison with "2025-04-30" would lose the
    // payment of that day at 15:00 and give 59.
    april.to = QDate(2025, 4, 30);
    const auto totals = Flow::totals(april);
    EXPECT_EQ(totals.vouchers, 60);
    EXPECT_DOUBLE_EQ(totals.outflow, 900);
    EXPECT_EQ(totals.days.size(), 30);
    EXPECT_EQ(totals.accounts.size(), 7);
    EXPECT_EQ(Flow::rows(april, 100).size(), 60);
    const RowList recent = Flow::rows({}, 10);
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent[0].value("voucher_date").toString(), "2025-05-01");
    // Within one day the voucher with a time comes before the one with a bare date.
    EXPECT_EQ(recent[1].value("voucher_date").toString(), "2025-04-30T15:00:00");
    EXPECT_EQ(recent[2].value("voucher_date").toString(), "2025-04-30");
}

TEST_F(VoucherFlowBooks, FiltersNarrowTheFlowInTheStore)
{
    // Sales of 200, 300, 400, 500 and 600 on 2 to 6 March. With the 50 from Mehta & Sons they make
    // the 2050 of the "sales" case.
    for (int day = 2; day <= 6; ++day)
        sale(100 * day, QDate(2025, 3, day).toString(Qt::ISODate));
    sale(50, "2025-03-05T14:30:00", "Mehta & Sons");
    purchase(1000, "2025-03-04");
    // Both ends of a range are included, for dates as for amounts: 300 to 500 takes the sales of
    // 300, 400 and 500 and leaves out 200, 600, the 50 and the purchase of 1000.
    const struct Case
    {
        const char *name;
        Flow::Filter filter;
        int vouchers;
        double amount;
    } cases[] = {
        {"3 to 5 March", {QDate(2025, 3, 3), QDate(2025, 3, 5)}, 5, 300 + 400 + 500 + 50 + 1000},
        {"sales", {.kind = "Sale"}, 6, 2050},
        {"one party", {.account = "Mehta & Sons"}, 1, 50},
        {"amounts 300 to 500", {.minAmount = 300, .maxAmount = 500}, 3, 1200},
    };
    for (const auto &c : cases) {
        const auto totals = Flow::totals(c.filter);
        EXPECT_EQ(totals.vouchers, c.vouchers) << c.name;
        EXPECT_DOUBLE_EQ(totals.amount, c.amount) << c.name;
    }
    const auto days = Flow::totals({QDate(2025, 3, 5), QDate(2025, 3, 5)}).days;
    ASSERT_EQ(days.size(), 1);
    // The sale of 500 with a bare date and the one of 50 at 14:30 fall into a single day.
    EXPECT_DOUBLE_EQ(days[0].second, 550);
}

TEST_F(VoucherFlowBooks, EachPageRowNamesItsVoucherByItsFirstLineAndAKindReadsOnlyItsVouchers)
{
    sale(700, "2025-03-01", "Mehta & Sons");
    purchase(400, "2025-03-02");
    voucher("payment", 300, "2025-03-03", "Rent");
    voucher("RECEIPT", 200, "2025-03-04", "Asha Traders");
    voucher("Journal", 100, "2025-03-05", "Depreciation");
    // The accounts are listed newest first, as the pages give them. A kind that the flow does not
    // know must give no rows and a total of 0, and must not fall back to the unfiltered flow.
    const struct Case
    {
        const char *name;
        Flow::Filter filter;
        QStringList accounts;
        double amount;
    } cases[] = {
        {"all", {}, {"Depreciation", "Asha Traders", "Rent", "Ravi Supplies", "Mehta & Sons"},
            1700},
        {"payments", {.kind = "Payment"}, {"Rent"}, 300},
        {"purchases", {.kind = "Purchase"}, {"Ravi Supplies"}, 400},
        {"one party", {.account = "Asha Traders"}, {"Asha Traders"}, 200},
        {"an unknown kind", {.kind = "Contra"}, {}, 0},
    };
    for (const auto &c : cases) {
        QStringList accounts;
        for (const Row &row : Flow::rows(c.filter, 10))
            accounts.append(row.value("account").toString());
        EXPECT_EQ(accounts, c.accounts) << c.name;
        EXPECT_DOUBLE_EQ(Flow::totals(c.filter).amount, c.amount) << c.name;
    }
    // The arguments after the filter are the limit and then the offset. Skipping the newest row,
    // Depreciation, leaves the receipt and then the payment, which was the third voucher written.
    const RowList second = Flow::rows({}, 2, 1);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].value("account").toString(), "Asha Traders");
    EXPECT_EQ(second[1].value("voucher_no").toString(), "V-3");
}

// The accounts the totals name follow every change of the vouchers' lines: a voucher posted or
// removed, a first line renamed, emptied or put before the others, a unit undone, another
// program's write, another owner's line. Each time a month (right after a change, its vouchers'
// lines are sought) and the whole books (read in one pass, then kept for the month asked again)
// agree.
TEST_F(VoucherFlowBooks, TotalsNameEachVoucherByItsFirstLineAfterEveryChangeOfTheLines)
{
    // Sorted by text, so a comparison does not depend on the order in which the totals rank the
    // accounts.
    const auto named = [](const Flow::Filter &filter) {
        QStringList out;
        for (const auto &share : Flow::totals(filter).accounts)
            out << QStringLiteral("%1 %2").arg(share.name).arg(share.amount);
        out.sort();
        return out;
    };
    // The order of the calls matters. Asking for the whole books first would leave their lines
    // kept, and the month would then be answered from them instead of being sought by itself.
    const auto accounts = [&] {
        const Flow::Filter march {QDate(2025, 3, 1), QDate(2025, 3, 31)};
        const QStringList sought = named(march);
        const QStringList all = named({});
        EXPECT_EQ(named(march), sought);
        EXPECT_EQ(all, sought);
        return all;
    };
    const qint64 rent = voucher("PAYMENT", 100, "2025-03-03", "Rent");
    EXPECT_EQ(accounts(), QStringList({"Rent 100"}));
    const qint64 wages = voucher("PAYMENT", 40, "2025-03-04", "Wages");
    EXPECT_EQ(accounts(), QStringList({"Rent 100", "Wages 40"}));
    // Entry order 0 is the first line the writer stored, so this renames the voucher without
    // touching its Cash line.
    db().from("transaction_entries")
        .update({{"account", "Office Rent"}})
        .eq("transaction_id", rent)
        .eq("entry_order", 0)
        .execute();
    EXPECT_EQ(accounts(), QStringList({"Office Rent 100", "Wages 40"}));
    // An order of -1 sorts before the line at 0, so Advance takes over the name from Wages. The
    // new line carries no amount, and the voucher keeps its 40.
    db().from("transaction_entries")
        .insert(Row {{"transaction_id", wages}, {"account", "Advance"}, {"entry_order", -1}})
        .execute();
    EXPECT_EQ(accounts(), QStringList({"Advance 40", "Office Rent 100"}));
    // Inside the unit the removal already shows: the voucher still counts its 100 but has no line
    // to name it, hence "Unknown". The exception undoes the removal, and the old name must return
    // afterwards, which fails if names read inside the unit are kept.
    EXPECT_THROW(db().atomically([&] {
        db().from("transaction_entries").remove().eq("transaction_id", rent).execute();
        EXPECT_EQ(accounts(), QStringList({"Advance 40", "Unknown 100"}));
        throw std::runtime_error("undone");
    }),
        std::runtime_error);
    EXPECT_EQ(accounts(), QStringList({"Advance 40", "Office Rent 100"}));
    // A second connection to the same file writes past db(), so nothing in this program is told of
    // the change. The rename has to be noticed from the database itself.
    SQLite::Database(databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec(
            "UPDATE transaction_entries SET account = 'Electricity' WHERE account = 'Office Rent'");
    EXPECT_EQ(accounts(), QStringList({"Advance 40", "Electricity 100"}));
    // A first line naming no account names none, whatever the lines after it name.
    db().from("transaction_entries")
        .update({{"account", QVariant()}})
        .eq("account", "Electricity")
        .execute();
    EXPECT_EQ(accounts(), QStringList({"Advance 40", "Unknown 100"}));
    db().from("transactions").remove().eq("id", wages).execute();
    EXPECT_EQ(accounts(), QStringList({"Unknown 100"}));
    // Another owner's line put first in the voucher is not its line.
    SQLite::Database other(databasePath().toStdString(), SQLite::OPEN_READWRITE);
    // An order of -5 would put this line before the others of the voucher, so the owner is the one
    // thing that keeps its account out of the totals.
    SQLite::Statement foreign(other,
        "INSERT INTO transaction_entries (user_id, transaction_id, account, entry_order) "
        "VALUES ('someone-else', ?, 'Intruder', -5)");
    // Where int64_t is long, qint64 is a different type of the same size, and without the cast the
    // choice among the bind overloads is ambiguous.
    foreign.bind(1, static_cast<int64_t>(rent));
    foreign.exec();
    EXPECT_EQ(accounts(), QStringList({"Unknown 100"}));
}

TEST_F(VoucherFlowBooks, TotalsReadOnlyThePartsAskedForAndTheSameKinds)
{
    sale(1000, "2025-03-02");
    voucher("receipt", 500, "2025-03-03T10:00:00", "Asha Traders");
    purchase(300, "2025-03-04");
    voucher("JOURNAL", 200, "2025-03-05", "Depreciation");
    // The full totals serve as the yardstick for the partial ones. Four vouchers give three
    // accounts because the sale and the receipt share Asha Traders.
    const auto all = Flow::totals({});
    ASSERT_EQ(all.days.size(), 4);
    ASSERT_EQ(all.accounts.size(), 3);
    const struct Case
    {
        // The designated initialisers switch off one part and leave the other at its default, so
        // "with days" means days without accounts.
        const char *name;
        Flow::Parts parts;
    } cases[] = {
        {"kinds only", Flow::kKindsOnly},
        {"with days", {.accounts = false}},
        {"with accounts", {.days = false}},
    };
    for (const auto &c : cases) {
        const auto totals = Flow::totals({}, c.parts);
        EXPECT_EQ(totals.vouchers, 4) << c.name;
        EXPECT_DOUBLE_EQ(totals.net(), 1200) << c.name;
        ASSERT_EQ(totals.kinds.size(), all.kinds.size()) << c.name;
        for (qsizetype i = 0; i < totals.kinds.size(); ++i) {
            EXPECT_EQ(totals.kinds[i].name, all.kinds[i].name) << c.name;
            EXPECT_DOUBLE_EQ(totals.kinds[i].percent, all.kinds[i].percent) << c.name;
        }
        // A part that was not asked for must come back empty, not half filled.
        EXPECT_EQ(totals.days, c.parts.days ? all.days : decltype(all.days) {}) << c.name;
        EXPECT_EQ(totals.accounts.size(), c.parts.accounts ? 3 : 0) << c.name;
    }
    // The account filter works even when the account shares are not asked for: the sale and the
    // receipt of Asha Traders are still found.
    EXPECT_EQ(Flow::totals({.account = "Asha Traders"}, Flow::kKindsOnly).vouchers, 2);
}

TEST_F(VoucherFlowBooks, APeriodsTotalsJoinEveryCaseOfATypeAndLeaveOtherTypesOut)
{
    voucher("Payment", 100, "2025-03-03", "Rent");
    voucher("PAYMENT", 50, "2025-03-04T18:00:00", "Rent");
    voucher("payment", 25, "2025-04-01", "Rent");
    voucher("Journal", 40, "2025-03-05", "Depreciation");
    voucher("journal", 10, "2025-03-31", "Depreciation");
    // Types outside the known kinds are stored in the same table. Their large amounts would stand
    // out in any sum they entered.
    voucher("CONTRA", 999, "2025-03-03", "Bank");
    voucher("SALES", 888, "2025-03-03", "Bank");
    const Flow::Filter march {QDate(2025, 3, 1), QDate(2025, 3, 31)};
    // Totals with and without days and accounts must agree on the kinds. March holds 100 + 50 in
    // payments and 40 + 10 in journals, whatever the case of the type; the 25 belongs to April.
    for (const Flow::Parts parts : {Flow::kKindsOnly, Flow::Parts {}}) {
        const auto totals = Flow::totals(march, parts);
        EXPECT_EQ(totals.vouchers, 4);
        ASSERT_EQ(totals.kinds.size(), 2);
        EXPECT_EQ(totals.kinds[0].name, "Payment");
        EXPECT_EQ(totals.countOf("Payment"), 2);
        EXPECT_DOUBLE_EQ(totals.of("Payment"), 150);
        EXPECT_DOUBLE_EQ(totals.of("Journal"), 50);
    }
    const auto accounts = Flow::totals(march).accounts;
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].name, "Rent");
    EXPECT_DOUBLE_EQ(accounts[0].amount, 150);
    // "Journal" and "journal" join under Depreciation as two vouchers, the second dated on the
    // last day of the period.
    EXPECT_EQ(accounts[1].count, 2);
    EXPECT_EQ(Flow::totals({QDate(2025, 4, 1), QDate(2025, 4, 30)}).vouchers, 1);
    EXPECT_EQ(Flow::totals({QDate(2025, 2, 1), QDate(2025, 2, 28)}).vouchers, 0);
}

TEST_F(VoucherFlowBooks, RentalsAndLoansAreKindsOfTheirOwnAndEachRowCarriesItsDescription)
{
    sale(1000, "2025-03-02");
    // A sale's description comes from its notes. It can be found as S-1 because it is the first
    // voucher this case writes.
    db().from("sales").update({{"notes", "Diwali order"}}).eq("voucher_number", "S-1").execute();
    voucher("RENTAL", 900, "2025-03-03", "Tenant", "Rental transaction for Tent - Tenant: Ravi");
    voucher("rental", 100, "2025-03-04", "Tenant", "Rent for Chairs");
    voucher("LOAN", 50000, "2025-03-05", "HDFC", "Loan L-1 from Axis (Term Loan)");
    // A deposit is neither a rental nor any other kind, although its type begins with the same
    // word. Five vouchers are written and four are counted.
    voucher("RENTAL_DEPOSIT", 500, "2025-03-06", "Cash", "Security deposit");
    const auto totals = Flow::totals({});
    EXPECT_EQ(totals.vouchers, 4);
    QStringList kinds;
    for (const auto &kind : totals.kinds)
        kinds << kind.name;
    // Kinds keep an order of their own rather than one by amount: Loan comes last although its
    // 50000 is by far the largest.
    EXPECT_EQ(kinds, QStringList({"Sale", "Rental", "Loan"}));
    EXPECT_DOUBLE_EQ(totals.of("Rental"), 1000);
    EXPECT_EQ(totals.countOf("Rental"), 2);
    EXPECT_DOUBLE_EQ(totals.of("Loan"), 50000);
    // Like journals they move nothing in or out.
    EXPECT_DOUBLE_EQ(totals.inflow, 1000);
    EXPECT_DOUBLE_EQ(totals.outflow, 0);
    EXPECT_DOUBLE_EQ(Flow::totals({.kind = "Loan"}).amount, 50000);

    QStringList shown;
    for (const Row &row : Flow::rows({}, 10))
        shown << row.value("kind").toString() + " " + row.value("account").toString() + " "
                + row.value("description").toString();
    EXPECT_EQ(shown,
        QStringList({"Loan HDFC Loan L-1 from Axis (Term Loan)", "Rental Tenant Rent for Chairs",
            "Rental Tenant Rental transaction for Tent - Tenant: Ravi",
            "Sale Asha Traders Diwali order"}));
    const RowList rentals = Flow::rows({.kind = "Rental"}, 10);
    ASSERT_EQ(rentals.size(), 2);
    // The sale took number 1, so the rentals are V-2 and V-3, and the older one closes the list.
    EXPECT_EQ(rentals[1].value("voucher_no").toString(), "V-2");
}

TEST_F(VoucherFlowBooks, PagesRunNewestFirstAcrossEverySourceWithUndatedVouchersLast)
{
    sale(700, "2025-03-01", "Mehta & Sons");
    voucher("RECEIPT", 200, "2025-03-04", "Asha Traders");
    // Written after the receipt of the same day but expected before it, since "Payment" precedes
    // "Receipt". The order of writing must not decide.
    voucher("PAYMENT", 300, "2025-03-04", "Rent");
    purchase(400, "2025-03-02");
    sale(900, "2025-03-05T09:00:00");
    db().from("sales")
        .insert(Row {{"voucher_number", "S-undated"}, {"voucher_date", QVariant()},
            {"account", "Asha Traders"}, {"total_amount", 50.0}})
        .execute();
    // Same day: kinds in name order.
    const QList<double> newest {900, 300, 200, 400, 700, 50};
    const auto amounts = [](const RowList &rows) {
        QList<double> out;
        for (const Row &row : rows)
            out.append(row.value("amount").toDouble());
        return out;
    };
    // Each offset is tried with page sizes of 1 to 3, so pages begin and end at every border
    // between the tables. Near the end they run short: offset 5 gives just the undated 50 and
    // offset 6 nothing, as mid() does on the expected list.
    for (int offset = 0; offset <= newest.size(); ++offset)
        for (int limit = 1; limit <= 3; ++limit)
            EXPECT_EQ(amounts(Flow::rows({}, limit, offset)), newest.mid(offset, limit))
                << limit << " from " << offset;
    // A period leaves out the voucher without a date, so the first five remain.
    EXPECT_EQ(amounts(Flow::rows({QDate(2025, 3, 1), QDate(2025, 3, 31)}, 10)), newest.mid(0, 5));
    EXPECT_EQ(Flow::rows({}, 10).value(1).value("account").toString(), "Rent");
}

TEST(VoucherFlowTimeframe, TimeframesCoverTheirCalendarDays)
{
    // Periods run to their calendar end, even past today. Wednesday 5 March lies in the week from
    // Monday the 3rd to Sunday the 9th, and February 2024 has 29 days.
    const struct Case
    {
        const char *name;
        QDate today;
        QDate first;
        QDate last;
    } cases[] = {
        {"This Week", QDate(2025, 3, 5), QDate(2025, 3, 3), QDate(2025, 3, 9)},
        {"This Quarter", QDate(2025, 5, 20), QDate(2025, 4, 1), QDate(2025, 6, 30)},
        {"This Month", QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"Today", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"This Year", QDate(2025, 3, 5), QDate(2025, 1, 1), QDate(2025, 12, 31)},
    };
    for (const auto &c : cases) {
        const auto days = Flow::timeframe(c.name, c.today);
        ASSERT_TRUE(days) << c.name;
        EXPECT_EQ(days->first, c.first) << c.name;
        EXPECT_EQ(days->second, c.last) << c.name;
    }
    // A custom period has no dates of its own, so the result is empty and callers must check it
    // before use.
    EXPECT_FALSE(Flow::timeframe("Custom", QDate(2025, 3, 5)));
}

TEST(VoucherFlowTimeframe, ChangesCompareWithThePeriodJustBefore)
{
    using Days = QPair<QDate, QDate>;
    // A whole month is compared with the whole month before, not with as many days: March has 31
    // days, February 28. The quarter below follows the same rule.
    EXPECT_EQ(Flow::previous(Days {QDate(2025, 3, 1), QDate(2025, 3, 31)}),
        Days(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    EXPECT_EQ(Flow::previous(Days {QDate(2025, 4, 1), QDate(2025, 6, 30)}),
        Days(QDate(2025, 1, 1), QDate(2025, 3, 31)));
    // Other periods go back by their own length: three days are compared with the three days just
    // before, across the month's end.
    EXPECT_EQ(Flow::previous(Days {QDate(2025, 3, 3), QDate(2025, 3, 5)}),
        Days(QDate(2025, 2, 28), QDate(2025, 3, 2)));
    EXPECT_EQ(Flow::changeText(1125, 1000).value_or("none"), "+12.5%");
    // The change is measured against the earlier value: (-1200 - 1000) / 1000 = -2.2. An earlier
    // value of 0 gives no text, as there is nothing to divide by.
    EXPECT_EQ(Flow::changeText(-1200, 1000).value_or("none"), "-220.0%");
    EXPECT_FALSE(Flow::changeText(500, 0));
}

} // namespace
} // namespace torvane
