/*
 * Checks how account budgets and spending are worked out from payments, receipts, journals and
 * sales. A fixture writes rows straight into a test cloud, and AccountState then reads them back,
 * either through static reads or through an object that holds an organization and its budgets.
 * Vouchers and sales refer to accounts by name, while the results are keyed by account id. Each
 * test also signs in a second account to prove that figures and changes stay with their owner.
 */
#include "services/state/account_state.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Signs an account up before each test, so the helpers below write rows as that account until a
// test signs up another.
class AccountStateTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Returns the id as text, the form in which AccountState takes and returns account ids.
    static QString account(const QString &name, double budget = 0)
    {
        return db()
            .from("accounts")
            .insert(Row {{"account_name", name}, {"budget", budget}})
            .select("id")
            .single()
            .value("id")
            .toString();
    }

    qint64 voucher(const QString &type)
    {
        return db()
            .from("transactions")
            .insert(Row {{"voucher_no", QString("V-%1").arg(++vouchers)}, {"voucher_type", type},
                {"transaction_date", "2026-04-02"}})
            .select("id")
            .single()
            .value("id")
            .toLongLong();
    }

    // Makes a new voucher for every line, so each call is one movement of its own and its type
    // applies to that line alone.
    void line(const QString &type, const QString &accountName, double debit, double credit)
    {
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", voucher(type)}, {"account", accountName},
                {"debit_amount", debit}, {"credit_amount", credit}})
            .execute();
    }

    static void sale(const QString &accountName, double amount)
    {
        db().from("sales")
            .insert(
                Row {{"account", accountName}, {"total_amount", amount}, {"voucher_number", "S-1"}})
            .execute();
    }

    test::TestCloud cloud;
    int vouchers = 0;
};

TEST_F(AccountStateTest, SpentAddsPaymentsSalesAndJournalsLessReceipts)
{
    const QString rent = account("Rent", 1000);
    const QString party = account("Party");
    const QString refunds = account("Refunds", 100);
    const QString idle = account("Idle");
    // Only this payment counts as spent for Rent. The contra and banking lines below are movements
    // but not spending, and lines for "Nobody" match no account.
    line("PAYMENT", "Rent", 1500, 0);
    line("CONTRA", "Rent", 999, 0);
    line("BANKING", "Rent", 999, 0);
    line("PAYMENT", "Nobody", 999, 0);
    sale("Party", 200);
    sale("Nobody", 999);
    line("JOURNAL", "Party", 0, 50); // no debit: the credit moves
    line("PAYMENT", "Party", 30, 50); // a debit moves, not the credit
    line("RECEIPT", "Party", 0, 40);
    line("RECEIPT", "Refunds", 0, 300);

    AccountState state;
    state.setOrganization("KBZ1");

    struct Case
    {
        QString id;
        double budget, spent, remaining, utilization;
    };
    // Party spends 200 from the sale, 50 from the journal and 30 from the payment, less the
    // receipt of 40, which makes 240. Its budget of 0 gives a utilization of 0 instead of a
    // division by zero. Refunds has only a receipt, so spent is -300, remaining is 100 + 300 = 400
    // and utilization is -300 percent.
    const Case cases[] = {
        {rent, 1000, 1500, -500, 150},
        {party, 0, 240, -240, 0},
        {refunds, 100, -300, 400, -300},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(state.getAccountBudget(c.id), c.budget) << c.id.toStdString();
        EXPECT_DOUBLE_EQ(state.getAccountSpent(c.id), c.spent) << c.id.toStdString();
        EXPECT_DOUBLE_EQ(state.getAccountRemainingBudget(c.id), c.remaining) << c.id.toStdString();
        EXPECT_DOUBLE_EQ(state.getBudgetUtilizationPercentage(c.id), c.utilization)
            << c.id.toStdString();
    }
    // The movements come back as sale, journal, payment and receipt, so index 1 is the journal
    // whose credit of 50 moved.
    const RowList partyMoves = AccountState::readMovements(party);
    ASSERT_EQ(partyMoves.size(), 4);
    EXPECT_EQ(partyMoves.first().value("description").toString(), "Sale: S-1");
    EXPECT_EQ(partyMoves.last().value("type").toString(), "receipt");
    EXPECT_DOUBLE_EQ(partyMoves.at(1).value("amount").toDouble(), 50);

    // The store's sums: every movement but receipts is a debit.
    struct Sums
    {
        QString id;
        double debits, credits;
        qsizetype movements;
    };
    // Rent's debits are 1500 + 999 + 999 = 3498, although only 1500 of it is spent. Party's are
    // 200 + 50 + 30 = 280, with the receipt of 40 as its credit.
    const Sums sums[] = {{rent, 3498, 0, 3}, {party, 280, 40, 4}, {refunds, 0, 300, 1}};
    // No list means every account of the signed-in user, whereas an empty list, checked further
    // down, means none.
    const QHash<QString, AccountState::Spending> all = AccountState::readSpending(std::nullopt);
    EXPECT_EQ(all.size(), 3); // nothing for an account without movements
    for (const Sums &c : sums) {
        EXPECT_EQ(all.value(c.id).debits, Money::fromDouble(c.debits)) << c.id.toStdString();
        EXPECT_EQ(all.value(c.id).credits, Money::fromDouble(c.credits)) << c.id.toStdString();
        EXPECT_EQ(all.value(c.id).movements, c.movements) << c.id.toStdString();
    }
    EXPECT_EQ(AccountState::readSpending(QStringList {refunds}).keys(), QStringList {refunds});
    // Asked for by id, an account without movements is there with nothing spent.
    const QHash<QString, AccountState::Spending> idleRead
        = AccountState::readSpending(QStringList {idle});
    ASSERT_EQ(idleRead.keys(), QStringList {idle});
    EXPECT_EQ(idleRead.value(idle).spent, Money());
    EXPECT_EQ(idleRead.value(idle).movements, 0);
    EXPECT_TRUE(AccountState::readSpending(QStringList {}).isEmpty());

    const RowList rows = state.getAccountsWithBudgetInfo();
    // Unlike readSpending without a list, this includes the account that has no movements, so all
    // four are present.
    ASSERT_EQ(rows.size(), 4);
    for (const Row &row : rows) {
        if (row.value("account_name").toString() == "Idle") {
            EXPECT_FALSE(row.value("hasBudget").toBool());
            EXPECT_DOUBLE_EQ(row.value("remaining").toDouble(), 0);
        }
        if (row.value("account_name").toString() == "Rent") {
            EXPECT_TRUE(row.value("hasBudget").toBool());
            EXPECT_DOUBLE_EQ(row.value("utilization").toDouble(), 150);
        }
    }

    // From here another account is signed in, and even a known id of the first account must give
    // it nothing.
    cloud.signUp("ravi@example.in");
    EXPECT_TRUE(AccountState::readSpending(std::nullopt).isEmpty());
    EXPECT_TRUE(AccountState::readMovements(party).isEmpty());
}

TEST_F(AccountStateTest, SetsAndRemovesBudgetsOnlyOnOwnAccounts)
{
    const QString rent = account("Rent", 1000);
    AccountState state;
    state.setAccountBudget(rent, 5000); // no organization yet: nothing happens
    // Read from the table itself, because the state has no organization and could not show whether
    // the row was changed.
    EXPECT_DOUBLE_EQ(db().from("accounts")
                         .select("budget")
                         .eq("id", rent.toLongLong())
                         .single()
                         .value("budget")
                         .toDouble(),
        1000);

    state.setOrganization("KBZ1");
    // The spy starts after setOrganization, so the count below belongs to the budget change alone.
    QSignalSpy changed(&state, &AccountState::changed);
    state.setAccountBudget(rent, 2500.5);
    EXPECT_DOUBLE_EQ(state.getAccountBudget(rent), 2500.5);
    EXPECT_EQ(changed.count(), 1);
    // An id that is not a whole number must be refused, not cut down to its leading digits 12.
    EXPECT_THROW(state.setAccountBudget("12a", 10), std::exception);
    EXPECT_THROW(state.setAccountBudget(rent, -0.01), std::invalid_argument);
    // Reading again from the cloud shows that the amount was stored and not merely kept in the
    // object.
    state.refreshData();
    EXPECT_DOUBLE_EQ(state.getAccountBudget(rent), 2500.5);

    // Zero is an accepted amount and is how a budget is removed; hasBudget then turns false.
    state.setAccountBudget(rent, 0);
    state.refreshData();
    EXPECT_DOUBLE_EQ(state.getAccountBudget(rent), 0);
    EXPECT_FALSE(state.getAccountsWithBudgetInfo().first().value("hasBudget").toBool());

    // The state object still holds the organization and the id, but the signed-in account no
    // longer owns the row, so the change must throw.
    cloud.signUp("ravi@example.in");
    EXPECT_THROW(state.setAccountBudget(rent, 10), std::exception);
    state.refreshData();
    EXPECT_TRUE(state.getAccountsWithBudgetInfo().isEmpty());
}

// Many accounts are summed in one pass over the lines, a few through their names: both give each
// account the figures it has alone, and nothing of another owner's lines of the same name.
TEST_F(AccountStateTest, SumsManyAccountsAsEachAlone)
{
    // Gives every account a receipt or payment and a contra line. The voucher amounts are passed
    // as credits with no debit, so for payments the credit is what moves. Amounts grow with the
    // index, so a mix-up between two accounts shows in the sums.
    const auto fill = [this](double scale) {
        QStringList ids;
        for (int i = 0; i < 60; ++i) {
            const QString name = QString("Ledger %1").arg(i);
            ids << account(name, 100);
            line(i % 2 ? "RECEIPT" : "PAYMENT", name, 0, scale * (i + 1));
            line("CONTRA", name, scale * 2.5, 0);
        }
        sale("Ledger 3", scale * 7);
        return ids;
    };
    // The other owner's accounts have the same names and amounts a thousand times larger, so a
    // single foreign line would upset the totals visibly.
    cloud.signUp("ravi@example.in");
    fill(1000);
    cloud.signUp("asha-two@example.in");
    const QStringList ids = fill(1);

    const QHash<QString, AccountState::Spending> all = AccountState::readSpending(std::nullopt);
    const QHash<QString, AccountState::Spending> listed = AccountState::readSpending(ids);
    ASSERT_EQ(all.size(), 60);
    EXPECT_EQ(listed.size(), 60);
    for (const QString &id : ids) {
        // Asking for one id gives the reference figure against which both the full read and the
        // long list are compared.
        const AccountState::Spending alone = AccountState::readSpending(QStringList {id}).value(id);
        for (const AccountState::Spending &read : {all.value(id), listed.value(id)}) {
            EXPECT_EQ(read.spent, alone.spent) << id.toStdString();
            EXPECT_EQ(read.debits, alone.debits) << id.toStdString();
            EXPECT_EQ(read.credits, alone.credits) << id.toStdString();
            EXPECT_EQ(read.movements, alone.movements) << id.toStdString();
        }
    }
    // Ledger 3: a receipt of 4 and a sale of 7 spend 3; the contra and the sale are debits.
    const AccountState::Spending third = all.value(ids.at(3));
    EXPECT_EQ(third.spent, Money::fromDouble(3));
    EXPECT_EQ(third.debits, Money::fromDouble(9.5));
    EXPECT_EQ(third.credits, Money::fromDouble(4));
    EXPECT_EQ(third.movements, 3);
}

} // namespace
} // namespace torvane
