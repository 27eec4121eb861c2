/*
 * Posts vouchers into test books and checks what the ledger services derive from them: statements
 * with running balances, monthly totals, bill ages, party dues, exports and the vouchers behind a
 * row. The fixture supplies accounts, sign-in and voucher writing; tests write accounts and
 * vouchers first and query afterwards, since the results are computed from the stored lines.
 * Debits raise a balance and credits lower it, and a period opens with the balance of the lines
 * before it. The plain tests at the end cover the date, priority, filter and sort rules without
 * any books.
 */
#include "services/ledger/account_ledger_service.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/ledger_period.h"
#include "services/ledger/ledger_statement.h"
#include "services/ledger/party_dues_service.h"
#include "support/group_account_rows.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torvane;

namespace {

// Adds voucher helpers to the shared books fixture. Accounts are created through the inherited
// account(), which returns the id that linkedLine and the id updates below need.
class AccountLedgerServicePeriods : public test::LedgerBooks
{
protected:
    // Returns the id of the new voucher, which tests use to link lines or a sale to it. The date
    // is a QVariant so that a test can leave it out or pass text that is no date.
    static qint64 periodVoucher(const QString &number, const QString &type, const QVariant &date,
        const test::VoucherLines &lines)
    {
        return test::writeLedgerVoucher(number, type, date, lines);
    }
    // Ages of bills are counted from the current date, so test dates must move with it. The text
    // has no offset and a fixed hour of 10:00.
    static QString daysAgo(int days)
    {
        return QDate::currentDate().addDays(-days).toString(Qt::ISODate) + "T10:00:00.000";
    }
    // A voucher with one line carrying the account's id.
    static void linkedLine(const QString &number, int days, qint64 account, const QString &name,
        double debit, double credit)
    {
        // The header has to be inserted first, because its generated id goes into the line below.
        // The voucher has one side only and does not balance, which is enough for queries that
        // look at a single account.
        const Row header = db().from("transactions")
                               .insert(Row {{"voucher_no", number}, {"voucher_type", "JOURNAL"},
                                   {"transaction_date", daysAgo(days)}})
                               .select("id")
                               .single();
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", header.value("id")}, {"account_id", account},
                {"account", name}, {"debit_amount", debit}, {"credit_amount", credit}})
            .execute();
    }
};

// Reduces rows to their voucher numbers in the order returned, so one comparison checks both the
// selection and the sorting.
QStringList numbersOfPeriodRows(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.value("voucherNo").toString());
    return out;
}

} // namespace

TEST_F(AccountLedgerServicePeriods, StatementRunsFromTheBalanceBeforeItsFirstDay)
{
    account("Cash");
    account("Sales");
    account("Ravi");
    periodVoucher("OB_Cash", "ADJUSTMENT", "2025-03-31T09:00:00.000", {{"Cash", 1000, 0}});
    periodVoucher(
        "PV_1", "PAYMENT", "2025-04-10T10:00:00.000", {{"Cash", 0, 200}, {"Ravi", 200, 0}});
    periodVoucher(
        "PV_2", "PAYMENT", "2025-05-05T10:00:00.000", {{"Cash", 0, 100}, {"Ravi", 100, 0}});
    periodVoucher("RV_1", "RECEIPT", "2025-05-05T10:00:00.000", {{"Cash", 50, 0}, {"Ravi", 0, 50}});
    periodVoucher("S_1", "SALE", "2025-05-05T10:00:00.000", {{"Cash", 500, 0}, {"Sales", 0, 500}});
    periodVoucher(
        "JV_1", "JOURNAL", "2025-05-31T18:00:00.000", {{"Cash", 25, 0}, {"Sales", 0, 25}});
    periodVoucher("JV_2", "JOURNAL", "2025-06-01T09:00:00.000", {{"Cash", 7, 0}, {"Sales", 0, 7}});

    // Only the opening 1000 and the payment of 200 lie before May, giving 800. The second call
    // shows that the account name is matched without regard to case or trailing space.
    EXPECT_DOUBLE_EQ(AccountLedgerService::getBalanceBefore("Cash", QDate(2025, 5, 1)), 800);
    EXPECT_DOUBLE_EQ(AccountLedgerService::getBalanceBefore("cash ", QDate(2025, 4, 1)), 1000);

    // The period is given from 15:00, yet the vouchers of 5 May and the whole month count from 1
    // May on, as the start is taken as a day and not as a moment.
    const auto may = AccountLedgerService::getAccountStatement("Cash",
        QDateTime(QDate(2025, 5, 1), QTime(15, 0)), LedgerPeriod::endOf(QDate(2025, 5, 31)));
    // Three vouchers share the same time on 5 May and come out in the reverse of the order they
    // were written. The running balances below depend on that order.
    EXPECT_EQ(numbersOfPeriodRows(may.rows), (QStringList {"S_1", "RV_1", "PV_2", "JV_1"}));
    QList<double> balances;
    for (const Row &row : may.rows)
        balances.append(row.value("balance").toDouble());
    // From the opening 800: plus 500 is 1300, plus 50 is 1350, minus 100 is 1250, plus 25 is 1275.
    // The debits add up to 575 and the credits to 100.
    EXPECT_EQ(balances, (QList<double> {1300, 1350, 1250, 1275}));
    EXPECT_DOUBLE_EQ(may.opening, 800);
    EXPECT_DOUBLE_EQ(may.totalDebits, 575);
    EXPECT_DOUBLE_EQ(may.totalCredits, 100);
    EXPECT_DOUBLE_EQ(may.closing, 1275);

    const auto whole
        = AccountLedgerService::getAccountStatement("Cash", std::nullopt, std::nullopt);
    // Without a start there is nothing before the period, so the opening is 0 and the opening
    // voucher of 1000 appears as a row of its own. JV_2 of June adds 7 to reach 1282.
    EXPECT_DOUBLE_EQ(whole.opening, 0);
    EXPECT_EQ(whole.rows.size(), 7);
    EXPECT_DOUBLE_EQ(whole.closing, 1282);

    // Without a signed-in user the queries give empty results and a zero balance instead of
    // throwing.
    signOut();
    EXPECT_TRUE(AccountLedgerService::getAccountStatement("Cash", std::nullopt, std::nullopt)
                    .rows.isEmpty());
    EXPECT_DOUBLE_EQ(AccountLedgerService::getBalanceBefore("Cash", QDate(2025, 5, 1)), 0);
}

// The service may fetch lines in different ways depending on how many vouchers lie in the window.
// The test holds one expected result and grows the books around it, so that a change to one way of
// reading cannot drift from the others.
TEST_F(AccountLedgerServicePeriods, WindowedStatementIsTheWholeStatementCutToTheWindow)
{
    const qint64 bank = account("HDFC Bank");
    const qint64 rent = account("Rent");
    account("Ravi");
    // Lines of the bank carry its id as postings write them, except where `byName`.
    const QHash<QString, qint64> ids {{"HDFC Bank", bank}, {"Rent", rent}};
    // Writes a voucher and then adds account ids to its lines. With `byName` the bank's line keeps
    // the name alone, as EDGE does, so the statement has to match lines by id and by name
    // together.
    const auto voucher = [&](const QString &number, const QString &type, const QVariant &date,
                             const test::VoucherLines &lines, bool byName = false) {
        const qint64 id = periodVoucher(number, type, date, lines);
        for (auto named = ids.begin(); named != ids.end(); ++named) {
            if (!byName || named.key() != "HDFC Bank")
                db().from("transaction_entries")
                    .update({{"account_id", named.value()}})
                    .eq("transaction_id", id)
                    .eq("account", named.key())
                    .execute();
        }
    };
    voucher("OB", "ADJUSTMENT", "2025-03-31T09:00:00.000", {{"HDFC Bank", 1000, 0}});
    voucher("EVE", "PAYMENT", "2025-04-30T23:59:59.999", {{"HDFC Bank", 0, 10}, {"Rent", 10, 0}});
    // The offset decides the day here, not the text. This is 12:00 UTC on 30 April and falls
    // before the window, although its text says 1 May. LATE is the opposite: written as 30 April,
    // it is 06:00 UTC on 1 May and belongs to the window. WEST moves from 31 May to 1 June in the
    // same way.
    voucher("EAST", "RECEIPT", "2025-05-01T02:00:00+14:00", {{"HDFC Bank", 3, 0}, {"Ravi", 0, 3}});
    // Midnight of the first day is part of the period, just as LAST, at 23:59:59.999 on 31 May, is
    // part of it at the other end.
    voucher("EDGE", "RECEIPT", "2025-05-01", {{"HDFC Bank", 20, 0}, {"Ravi", 0, 20}}, true);
    voucher("LATE", "RECEIPT", "2025-04-30T20:00:00-10:00", {{"HDFC Bank", 2, 0}, {"Ravi", 0, 2}});
    voucher("PV", "PAYMENT", "2025-05-10T10:00:00.000", {{"HDFC Bank", 0, 40}, {"Rent", 40, 0}});
    voucher("SV", "SALE", "2025-05-10T10:00:00.000", {{"HDFC Bank", 75.55, 0}, {"Ravi", 0, 75.55}});
    voucher("LAST", "JOURNAL", "2025-05-31T23:59:59.999", {{"HDFC Bank", 5, 0}, {"Ravi", 0, 5}});
    voucher("WEST", "JOURNAL", "2025-05-31T22:00:00-10:00", {{"HDFC Bank", 7, 0}, {"Ravi", 0, 7}});
    voucher("JUNE", "JOURNAL", "2025-06-01T00:00:00.000", {{"HDFC Bank", 0, 9}, {"Rent", 9, 0}});
    voucher("UNDATED", "JOURNAL", QVariant(), {{"HDFC Bank", 100, 0}, {"Ravi", 0, 100}});

    const QDateTime from = LedgerPeriod::startOf(QDate(2025, 5, 1));
    const QDateTime to = LedgerPeriod::endOf(QDate(2025, 5, 31));
    const auto whole = AccountLedgerService::getAccountStatement("HDFC Bank", std::nullopt, to);
    const auto all = AccountLedgerService::getAccountStatement("HDFC Bank", std::nullopt, {});
    ASSERT_EQ(all.rows.size(), 11);
    EXPECT_EQ(all.rows.last().value("voucherNo"), "UNDATED");
    // Builds the expected window by hand from the full statement. Rows are in date order, so the
    // last balance seen before the start is the opening balance; rows after the end are skipped.
    RowList cut;
    double opening = 0;
    for (const Row &row : all.rows) {
        const QDateTime at = *LedgerStatement::parseDate(row.value("date"));
        if (at < from)
            opening = row.value("balance").toDouble();
        else if (at <= to)
            cut.append(row);
    }

    // The start is moved to 01:00, which would lose EDGE at midnight if the service did not go
    // back to the beginning of the day.
    const auto may
        = AccountLedgerService::getAccountStatement("hdfc bank ", from.addSecs(3600), to);
    EXPECT_EQ(numbersOfPeriodRows(may.rows), (QStringList {"EDGE", "LATE", "SV", "PV", "LAST"}));
    EXPECT_EQ(numbersOfPeriodRows(may.rows), numbersOfPeriodRows(cut));
    // 1000 less 10 from EVE plus 3 from EAST. The window then adds 20, 2 and 75.55, takes off 40
    // and adds 5, which gives the closing 1055.55.
    EXPECT_DOUBLE_EQ(may.opening, 993);
    EXPECT_DOUBLE_EQ(may.opening, opening);
    // The size check above does not stop the test, so qMin keeps the index within both lists when
    // they differ in length.
    for (qsizetype i = 0; i < qMin(may.rows.size(), cut.size()); ++i) {
        for (const char *key : {"balance", "debit", "credit", "particulars", "date", "narration"})
            EXPECT_EQ(may.rows[i].value(key), cut[i].value(key)) << key << " of row " << i;
    }
    // The particulars name the account on the other side of the voucher, here Rent for the payment
    // PV.
    EXPECT_EQ(may.rows.value(3).value("particulars"), "Rent");
    EXPECT_DOUBLE_EQ(may.closing, 1055.55);
    // The statement that ends in May has OB, EVE and EAST besides the five rows of the window.
    // UNDATED is in the open-ended statement but not in this one.
    EXPECT_EQ(whole.rows.size(), 8);

    // The same statement once most of the books' vouchers lie outside the window, when the
    // window's vouchers are looked up rather than each line's voucher date checked.
    for (int i = 0; i < 12; ++i)
        voucher(QStringLiteral("JAN%1").arg(i), "JOURNAL", "2025-01-15T10:00:00.000",
            {{"Rent", 1, 0}, {"Ravi", 0, 1}});
    // The twelve January vouchers do not touch the bank, so rows and opening must stay the same
    // although 5 of the 23 vouchers now lie in May.
    const auto fewInWindow
        = AccountLedgerService::getAccountStatement("hdfc bank ", from.addSecs(3600), to);
    EXPECT_EQ(fewInWindow.rows, may.rows);
    EXPECT_DOUBLE_EQ(fewInWindow.opening, may.opening);

    // A date the ledger cannot read stays in every period, after the dated rows; one that only
    // looks like a date stays out while its text falls outside the period.
    voucher("ODD", "JOURNAL", "31/05/2025", {{"HDFC Bank", 1, 0}, {"Ravi", 0, 1}});
    // As text, "2025-99-99" sorts after the end of May, so the voucher stays out of this period.
    voucher("JUNK", "JOURNAL", "2025-99-99", {{"HDFC Bank", 1, 0}, {"Ravi", 0, 1}});
    const auto withOdd = AccountLedgerService::getAccountStatement("HDFC Bank", from, to);
    EXPECT_EQ(numbersOfPeriodRows(withOdd.rows),
        (QStringList {"EDGE", "LATE", "SV", "PV", "LAST", "ODD"}));

    // The same once the window holds more vouchers than the bank has lines, when every line of
    // the bank is read and the window is applied to them.
    for (int i = 0; i < 30; ++i)
        voucher(QStringLiteral("MAY%1").arg(i), "JOURNAL", "2025-05-20T10:00:00.000",
            {{"Rent", 1, 0}, {"Ravi", 0, 1}});
    // The bank has 13 lines by now and May has gained 30 vouchers that do not concern it. The
    // result must equal the one read before they were added.
    const auto manyInWindow = AccountLedgerService::getAccountStatement("HDFC Bank", from, to);
    EXPECT_EQ(manyInWindow.rows, withOdd.rows);
    EXPECT_DOUBLE_EQ(manyInWindow.opening, withOdd.opening);
}

TEST_F(AccountLedgerServicePeriods, MonthlyLedgerSumsTwelveMonthsFromTheYearsFirstMonth)
{
    account("Cash");
    // Dated one day before the year starts. The ledger does not bring it forward, so April ends at
    // 1000 and not at 6000.
    periodVoucher("A", "JOURNAL", "2025-03-31T18:00:00.000", {{"Cash", 5000, 0}});
    periodVoucher("B", "JOURNAL", "2025-04-10T10:00:00.000", {{"Cash", 1000, 0}});
    periodVoucher("C", "JOURNAL", "2025-05-02T10:00:00.000", {{"Cash", 0, 300}});
    periodVoucher("D", "JOURNAL", "2026-01-15T10:00:00.000", {{"Cash", 40, 0}});
    periodVoucher("E", "JOURNAL", "2026-03-31T18:00:00.000", {{"Cash", 0, 40}});

    // The result has twelve entries in order from the given month, so index 0 is April 2025 and
    // index 11 is March 2026.
    const auto months = AccountLedgerService::getMonthlyLedger("Cash", QDate(2025, 4, 1));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months[0].month, 4);
    EXPECT_EQ(months[11].month, 3);
    EXPECT_EQ(months[11].year, 2026);
    EXPECT_DOUBLE_EQ(months[0].balance, 1000);
    EXPECT_DOUBLE_EQ(months[1].balance, 700);
    // December has no vouchers, yet it carries the balance of May. A month without entries must
    // not fall back to 0.
    EXPECT_DOUBLE_EQ(months[8].balance, 700);
    EXPECT_EQ(months[9].transactions, 1);
    EXPECT_DOUBLE_EQ(months[9].debit, 40);
    EXPECT_DOUBLE_EQ(months[11].credit, 40);
    // January adds 40 and March takes 40 off again, which brings the balance back to 700.
    EXPECT_DOUBLE_EQ(months[11].balance, 700);

    // With January as the first month the same books give a calendar year. Voucher A of 31 March
    // is now inside it, at index 2, and the last entry is December 2025.
    const auto calendar = AccountLedgerService::getMonthlyLedger("Cash", QDate(2025, 1, 1));
    EXPECT_EQ(calendar[0].month, 1);
    EXPECT_EQ(calendar[2].transactions, 1);
    EXPECT_EQ(calendar[11].year, 2025);
}

// Payments settle the oldest bills first, and a bill falls due 30 days after its date. The ages
// and priorities below follow from these two rules.
TEST_F(AccountLedgerServicePeriods, DuesAgeFromTheOldestBillNotYetSettled)
{
    account("Asha Traders", 0, "Sundry Debtors");
    account("Old Stores", 0, "Sundry Debtors");
    account("Settled Co", 0, "Sundry Debtors");
    // A sub-group's parties count under the group above it; fixed assets owe nothing.
    test::insertGroup("Debtors North", "Sundry Debtors");
    test::insertGroup("Creditors South", "Sundry Creditors");
    account("Branch Debtor", 0, "Debtors North");
    account("Kisan Mills", 0, "Sundry Creditors");
    account("Mill Branch", 0, "Creditors South");
    account("Building", 0, "Fixed Assets");
    account("Sales");
    periodVoucher("S1", "SALE", daysAgo(40), {{"Asha Traders", 1000, 0}, {"Sales", 0, 1000}});
    periodVoucher("S2", "SALE", daysAgo(5), {{"Asha Traders", 500, 0}, {"Sales", 0, 500}});
    // The receipt of 1000 covers S1 in full, so the oldest open bill is S2 from 5 days ago. It is
    // due in 25 days and the party is not overdue, although it was billed 40 days ago as well.
    periodVoucher("R1", "RECEIPT", daysAgo(3), {{"Asha Traders", 0, 1000}, {"Sales", 1000, 0}});
    periodVoucher("S3", "SALE", daysAgo(45), {{"Old Stores", 200, 0}, {"Sales", 0, 200}});
    periodVoucher("S4", "SALE", daysAgo(20), {{"Settled Co", 300, 0}, {"Sales", 0, 300}});
    periodVoucher("R2", "RECEIPT", daysAgo(2), {{"Settled Co", 0, 300}, {"Sales", 300, 0}});
    periodVoucher("S5", "SALE", daysAgo(9), {{"Branch Debtor", 90, 0}, {"Sales", 0, 90}});
    // A creditor's bill is a credit. Its balance is reported as a positive 1500 on the payable
    // side, and the age of 70 days less 30 gives 40 days overdue.
    periodVoucher("P1", "PURCHASE", daysAgo(70), {{"Kisan Mills", 0, 1500}, {"Sales", 1500, 0}});
    periodVoucher("P2", "PURCHASE", daysAgo(4), {{"Mill Branch", 0, 300}, {"Sales", 300, 0}});
    periodVoucher("J1", "JOURNAL", daysAgo(60), {{"Building", 5000, 0}, {"Sales", 0, 5000}});

    const QDateTime now = QDateTime::currentDateTime();
    const RowList owed = PartyDuesService::load(PartyDuesService::Side::Receivable, now);
    // Settled Co has a balance of 0 and drops out, and Building is not under a debtor group. The
    // remaining three are sorted by balance, the largest first.
    ASSERT_EQ(owed.size(), 3);
    EXPECT_EQ(owed[0].value("account_name"), "Asha Traders");
    EXPECT_DOUBLE_EQ(owed[0].value("balance").toDouble(), 500);
    EXPECT_EQ(owed[0].value("next_due_date").toString().left(10),
        QDate::currentDate().addDays(25).toString(Qt::ISODate));
    EXPECT_EQ(owed[0].value("last_payment_date").toString().left(10),
        QDate::currentDate().addDays(-3).toString(Qt::ISODate));
    EXPECT_FALSE(owed[0].value("is_overdue").toBool());
    EXPECT_EQ(owed[0].value("priority"), "Low");
    EXPECT_EQ(owed[1].value("account_name"), "Old Stores");
    // Billed 45 days ago and due after 30, so 15 days late.
    EXPECT_EQ(owed[1].value("days_overdue"), 15);
    EXPECT_TRUE(owed[1].value("is_overdue").toBool());
    EXPECT_EQ(owed[1].value("priority"), "Medium");
    EXPECT_EQ(owed[2].value("account_name"), "Branch Debtor");
    // The row keeps the party's own group, while source_type names the top group it belongs to.
    // Sums by source therefore include sub-groups.
    EXPECT_EQ(owed[2].value("group_account"), "Debtors North");
    EXPECT_EQ(owed[2].value("source_type"), "Sundry Debtors");
    const auto summary = PartyDuesService::summary(owed);
    // 500, 200 and 90 make 790, of which the 200 of Old Stores is overdue.
    EXPECT_DOUBLE_EQ(summary.total, 790);
    EXPECT_DOUBLE_EQ(summary.overdue, 200);
    EXPECT_EQ(summary.overdueCount, 1);
    EXPECT_DOUBLE_EQ(PartyDuesService::sumOfSources(owed, {"Sundry Debtors"}), 790);

    const RowList owing = PartyDuesService::load(PartyDuesService::Side::Payable, now);
    ASSERT_EQ(owing.size(), 2);
    EXPECT_DOUBLE_EQ(owing[0].value("balance").toDouble(), 1500);
    EXPECT_EQ(owing[0].value("days_overdue"), 40);
    EXPECT_EQ(owing[0].value("priority"), "High");
    // A party without a payment has an empty string here and not a missing date.
    EXPECT_EQ(owing[0].value("last_payment_date"), "");
    EXPECT_EQ(owing[1].value("account_name"), "Mill Branch");
    EXPECT_EQ(owing[1].value("source_type"), "Sundry Creditors");
}

// The accounts asked for by a name written any way, with their lines by id and by name alike;
// another account's lines and another owner's stay out.
TEST_F(AccountLedgerServicePeriods, BillDaysComeFromTheLinesOfTheAccountsAskedFor)
{
    const qint64 asha = account("Asha Traders", 0, "Sundry Debtors");
    const qint64 ravi = account("Ravi Stores", 0, "Sundry Debtors");
    account("Sales");
    // This line has no account id and spells the name with other case and spacing. It is still
    // found, and as the oldest bill it decides the open date below.
    periodVoucher("S1", "SALE", daysAgo(50), {{" asha   TRADERS", 100, 0}, {"Sales", 0, 100}});
    // Together with S1 the account has debits of 300 against a single payment of 90.
    linkedLine("S2", 10, asha, "Asha Traders", 200, 0);
    linkedLine("R1", 5, asha, "Asha Traders", 0, 90);
    linkedLine("S3", 70, ravi, "Ravi Stores", 400, 0);
    linkedLine("R2", 1, ravi, "Ravi Stores", 0, 20);
    // Wraps the date in an optional so that it compares directly with the result fields, which are
    // empty when there is no such day.
    const auto day = [](int days) { return std::optional(QDate::currentDate().addDays(-days)); };

    const auto dates = AccountLedgerService::getBillDates({"ASHA TRADERS", "No One"});
    // Results are keyed by the name as the caller wrote it, and a name without an account gets no
    // entry.
    ASSERT_EQ(dates.keys(), QStringList {"ASHA TRADERS"});
    const auto mine = dates.value("ASHA TRADERS");
    // The line by name alone already exceeds every payment.
    EXPECT_EQ(mine.oldestOpenDebit, day(50));
    // The debits of 300 more than cover the credit of 90, so no credit is left open.
    EXPECT_EQ(mine.oldestOpenCredit, std::nullopt);
    EXPECT_EQ(mine.lastDebit, day(10));
    EXPECT_EQ(mine.lastCredit, day(5));
    // One side's days alone are the same days, the other side's left unread.
    using OpenSide = AccountLedgerService::OpenSide;
    // Asking for open debits fills the oldest open debit and the last credit, which is the last
    // payment against those bills. The last debit is left empty, so empty here does not mean that
    // there was none.
    const auto debits = AccountLedgerService::getBillDates({"ASHA TRADERS"}, OpenSide::Debits)
                            .value("ASHA TRADERS");
    EXPECT_EQ(debits.oldestOpenDebit, day(50));
    EXPECT_EQ(debits.lastCredit, day(5));
    EXPECT_EQ(debits.lastDebit, std::nullopt);
    const auto credits = AccountLedgerService::getBillDates({"ASHA TRADERS"}, OpenSide::Credits)
                             .value("ASHA TRADERS");
    // The mirror image: for open credits, the last debit is the payment, and the fields of the
    // debit side stay empty.
    EXPECT_EQ(credits.lastDebit, day(10));
    EXPECT_EQ(credits.oldestOpenDebit, std::nullopt);
    EXPECT_EQ(credits.lastCredit, std::nullopt);
    // The dues sum the same lines into their parties' balances.
    const RowList owed
        = PartyDuesService::load(PartyDuesService::Side::Receivable, QDateTime::currentDateTime());
    // Ravi Stores owes 400 less 20, and Asha Traders owes 100 and 200 less 90, where the 100 is
    // the line matched by name. The larger balance comes first.
    ASSERT_EQ(owed.size(), 2);
    EXPECT_EQ(owed[0].value("account_name"), "Ravi Stores");
    EXPECT_DOUBLE_EQ(owed[0].value("balance").toDouble(), 380);
    EXPECT_EQ(owed[1].value("account_name"), "Asha Traders");
    EXPECT_DOUBLE_EQ(owed[1].value("balance").toDouble(), 210);

    // The second owner has an account of the same name with one credit. If lines matched by name
    // crossed owners, the debits of the first owner would show up here and settle the credit of
    // 30.
    signInAsOther();
    const qint64 theirs = account("Asha Traders", 0, "Sundry Debtors");
    linkedLine("R9", 90, theirs, "Asha Traders", 0, 30);
    const auto other = AccountLedgerService::getBillDates({"Asha Traders"}).value("Asha Traders");
    EXPECT_EQ(other.oldestOpenCredit, day(90));
    EXPECT_EQ(other.oldestOpenDebit, std::nullopt);
    EXPECT_EQ(other.lastDebit, std::nullopt);
    EXPECT_EQ(other.lastCredit, day(90));
}

TEST_F(AccountLedgerServicePeriods, ExportWritesTheStatementUnderTheExportsFolder)
{
    // The slash in the name would split the path into folders, so the file name must have it
    // replaced, as the check for "Cash_Main" shows.
    account("Cash/Main");
    periodVoucher("OB", "ADJUSTMENT", "2025-03-31T09:00:00.000", {{"Cash/Main", 1000, 0}});
    periodVoucher("JV_1", "JOURNAL", "2025-04-02T10:00:00.000", {{"Cash/Main", 0, 250}});
    const QString path = AccountLedgerService::exportStatementToFile(
        "Cash/Main", QDateTime(QDate(2025, 4, 1), QTime(0, 0)), std::nullopt);
    EXPECT_EQ(QFileInfo(path).dir().dirName(), "Zamko_Exports");
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Cash_Main_ledger_"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // One heading and one row. The opening voucher lies before the start and is not written as a
    // line of its own.
    ASSERT_EQ(lines.size(), 2);
    // Debit, credit and balance in this order. The balance of 750 includes the 1000 from before
    // the period.
    EXPECT_TRUE(lines[1].contains(",0.00,250.00,750.00,")) << lines[1].toStdString();
}

TEST_F(AccountLedgerServicePeriods, VouchersBehindRowsAreReadForTheirOwnerOnly)
{
    account("Cash");
    // The voucher is written before the sale exists, so the link between them is added by the
    // update further down. getSaleOfVoucher finds the bill through that sale_id.
    const qint64 mine = periodVoucher("JV_1", "JOURNAL", "2025-05-01", {{"Cash", 10, 0}});
    const Row sale = db().from("sales")
                         .insert(Row {{"voucher_number", "S-1"}, {"total_amount", 118}})
                         .select("id")
                         .single();
    db().from("sale_items")
        .insert(Row {{"sale_id", sale.value("id")}, {"product_name", "Rice"}, {"qty", 2}})
        .execute();
    db().from("sale_bill_sundry")
        .insert(Row {{"sale_id", sale.value("id")}, {"label", "Freight"}})
        .execute();
    db().from("transactions").update({{"sale_id", sale.value("id")}}).eq("id", mine).execute();

    const auto voucher = AccountLedgerService::getVoucherWithEntries(mine);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->value("transaction_entries").toList().size(), 1);
    const auto bill = AccountLedgerService::getSaleOfVoucher(mine);
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->value("sale_items").toList().size(), 1);
    // The rows of sale_bill_sundry are returned under the key bill_sundry_items, nested in the
    // bill next to its items.
    EXPECT_EQ(bill->value("bill_sundry_items").toList().value(0).toMap().value("label"), "Freight");
    // The voucher is linked to a sale and to no purchase, so the lookup gives an empty result and
    // not an error.
    EXPECT_FALSE(AccountLedgerService::getPurchaseOfVoucher(mine));

    // The ids are still valid, but they belong to the first owner. Knowing an id must not be
    // enough to read the voucher or its sale.
    signInAsOther();
    EXPECT_FALSE(AccountLedgerService::getVoucherWithEntries(mine));
    EXPECT_FALSE(AccountLedgerService::getSaleOfVoucher(mine));
}

// The amount and the days past due can each raise the priority alone. An amount of exactly 50000
// is still Low and exactly 100000 still Medium, with one hundredth more tipping it over; on the
// other side 7 days late is Low, 8 is Medium and 31 is High even for an amount of 10.
TEST(PartyDuesService, PriorityFollowsTheAmountAndTheDaysPastDue)
{
    struct Case
    {
        int days;
        double amount;
        const char *priority;
    };
    const Case cases[] = {{0, 50000, "Low"}, {0, 50000.01, "Medium"}, {0, 100000, "Medium"},
        {0, 100000.01, "High"}, {8, 10, "Medium"}, {31, 10, "High"}, {7, 10, "Low"}};
    for (const Case &c : cases)
        EXPECT_EQ(PartyDuesService::priority(c.days, c.amount), c.priority)
            << c.days << " " << c.amount;
}

TEST(PartyDuesService, FiltersAndSortsWithoutTouchingTheSummary)
{
    // A fixed time keeps the filters for this week and this month independent of the day the test
    // runs.
    const QDateTime now(QDate(2026, 1, 10), QTime(12, 0));
    // Passes the raw fields through age(), which adds the overdue days that the filters need. A
    // dueInDays of 999 stands for a party without a due date.
    const auto row = [&](const char *name, double balance, const char *source, int dueInDays) {
        return PartyDuesService::age(
            {{"account_name", name}, {"balance", balance}, {"source_type", source},
                {"next_due_date",
                    dueInDays == 999 ? QString() : now.addDays(dueInDays).toString(Qt::ISODate)}},
            now);
    };
    const RowList rows = {row("alpha stores", 3000, "Sundry Debtors", 3),
        row("Acme Traders", 10000, "Secured Investments", -12),
        row("Zeta Agencies", 7000, "", 999)};
    // An empty source is shown as "Unknown", and a missing due date stays an empty string.
    EXPECT_EQ(rows[2].value("source_type"), "Unknown");
    EXPECT_EQ(rows[2].value("next_due_date"), "");
    EXPECT_EQ(rows[1].value("days_overdue"), 12);

    struct Case
    {
        const char *query;
        const char *filter;
        const char *sortBy;
        bool ascending;
        QStringList names;
    };
    // Sorting by name compares case, so "Zeta" comes before "alpha", while the search ignores case
    // and finds "Acme" by "ACME". Acme Traders, 12 days overdue, is left out of both the week and
    // the month filter, and Zeta Agencies has no due date to match them. A source that no row has
    // gives an empty list.
    const Case cases[] = {
        {"", "All", "Amount", false, {"Acme Traders", "Zeta Agencies", "alpha stores"}},
        {"", "All", "Amount", true, {"alpha stores", "Zeta Agencies", "Acme Traders"}},
        {"", "All", "Name", true, {"Acme Traders", "Zeta Agencies", "alpha stores"}},
        {"ACME", "All", "Amount", false, {"Acme Traders"}},
        {"", "Overdue", "Amount", false, {"Acme Traders"}},
        {"", "Due This Week", "Amount", false, {"alpha stores"}},
        {"", "Due This Month", "Due Date", true, {"alpha stores"}},
        {"", "Sundry Debtors", "Amount", false, {"alpha stores"}},
        {"", "Sale Receivables", "Amount", false, {}},
    };
    for (const Case &c : cases) {
        QStringList names;
        for (const Row &r :
            PartyDuesService::filterAndSort(rows, c.query, c.filter, c.sortBy, c.ascending, now))
            names.append(r.value("account_name").toString());
        EXPECT_EQ(names, c.names) << c.query << c.filter << c.sortBy;
    }
}

// A readable date in the settings is used as it stands, even when a newer year has already begun:
// 2025-04-01 stays the start in April 2026. Text that cannot be read falls back to 1 April of the
// year that holds today.
TEST(LedgerPeriod, DefaultPeriodStartsAtTheYearTheOrganizationKeeps)
{
    struct Case
    {
        std::optional<QString> text;
        QDate today;
        QDate start;
    };
    // Two days on either side of 1 April. The fallback therefore gives 2025 for February 2026 and
    // 2026 for April 2026.
    const QDate feb(2026, 2, 15), apr(2026, 4, 15);
    const Case cases[] = {
        {"2025-04-01", feb, {2025, 4, 1}},
        {"01-04-2025", feb, {2025, 4, 1}},
        {"01/04/2025", apr, {2025, 4, 1}},
        {"2025-04-01T00:00:00.000", apr, {2025, 4, 1}},
        {"Not Set", feb, {2025, 4, 1}},
        {"", feb, {2025, 4, 1}},
        {std::nullopt, apr, {2026, 4, 1}},
        {"Not Set", apr, {2026, 4, 1}},
        {"no date", apr, {2026, 4, 1}},
        {"1-2-3-4", apr, {2026, 4, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerPeriod::defaultStart(c.text, c.today), c.start)
            << c.text.value_or("(none)").toStdString();
    EXPECT_EQ(LedgerPeriod::startMonth(QString("2024-10-01")), 10);
    // An unreadable setting gives April, the same month as the fallback of defaultStart.
    EXPECT_EQ(LedgerPeriod::startMonth(QString("junk")), 4);
    // A year is named by the calendar year it starts in, so February 2026 belongs to 2025 when
    // years start in April.
    EXPECT_EQ(LedgerPeriod::yearHolding(feb, 4), 2025);
    EXPECT_EQ(LedgerPeriod::yearHolding(apr, 4), 2026);
    // The end is the last millisecond of the day, so an inclusive comparison takes in a voucher at
    // 23:59:59.999 and leaves out one at midnight of the next day.
    EXPECT_EQ(LedgerPeriod::endOf(QDate(2024, 2, 29)).time(), QTime(23, 59, 59, 999));
}
