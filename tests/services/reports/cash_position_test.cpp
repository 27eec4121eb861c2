/*
 * Checks the inflow, outflow and net of the cash accounts against entries written straight to the
 * tables. One helper gives each entry a voucher of its own, the fixture supplies accounts and
 * session, and the last steps look at how long the dashboard reuses a figure and what a signed-out
 * caller gets.
 */
#include "services/reports/cash_position.h"

#include "cloud/client/supabase_service.h"
#include "support/insert_id.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

class CashPositionTest : public test::LedgerBooks
{
protected:
    void line(const QString &name, qint64 id, double debit, double credit)
    {
        const qint64 voucher
            = test::insertId("transactions", {{"voucher_no", QString("C-%1").arg(++vouchers)}});
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", voucher}, {"account", name}, {"account_id", id},
                {"debit_amount", debit}, {"credit_amount", credit}})
            .execute();
    }
    int vouchers = 0;
};

TEST_F(CashPositionTest, WhatTheCashAccountsReceivedAndPaidGiveInflowOutflowAndNet)
{
    // Petty's 200 reaches the outflow through this sub-group: 150 + 200 = 350, while the Stock and
    // Bank lines stay out of both sums.
    db().from("group_accounts")
        .insert(Row {{"group_name", "Petty Cash"}, {"parent_group", "Cash-in-hand"}})
        .execute();
    const qint64 cash = account("Cash", 0, "Cash-in-hand");
    line("Cash", cash, 500, 0);
    line("Cash", cash, 0, 150); // a payment out of a till still in debit is an outflow
    line("Petty", account("Petty", 0, "Petty Cash"), 0, 200);
    line("Stock", account("Stock", 0, "Stock-in-hand"), 1000, 0);
    line("Bank", account("Bank", 0, "Bank Accounts"), 50, 0);

    const CashPosition position = CashPosition::load();
    EXPECT_EQ(position.inflow, Money::fromDouble(500));
    EXPECT_EQ(position.outflow, Money::fromDouble(350));
    EXPECT_EQ(position.net, Money::fromDouble(150));

    const QDateTime now(QDate(2026, 4, 2), QTime(9, 0));
    // Called for its effect: org-1's figure is taken at 150 before the next 100 comes in. 299
    // seconds later it is still 150, while org-2, asked for the first time, gets 150 + 100 = 250.
    CashPosition::forDashboard("org-1", now);
    line("Cash", cash, 100, 0);
    EXPECT_EQ(CashPosition::forDashboard("org-1", now.addSecs(299)).net, Money::fromDouble(150));
    EXPECT_EQ(CashPosition::forDashboard("org-2", now).net, Money::fromDouble(250));

    signOut();
    EXPECT_EQ(CashPosition::load().net, Money());
}

} // namespace
} // namespace torvane
