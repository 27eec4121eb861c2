/*
 * Checks how voucher lines are turned into a bank statement. Each test voucher is a header in
 * transactions plus lines in transaction_entries, and getBankStatements must join the two, keep
 * the lines whose account is in the Bank Accounts group and order them by voucher date.
 */
#include "services/masters/banking_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The header goes in first because its generated id has to be stamped on each line before the
// lines are inserted. The narration is built from the number, so a fallback to it can be
// recognized.
qint64 addVoucher(const QString &number, const QString &date, const RowList &entries)
{
    const Row header = db().from("transactions")
                           .insert(Row {{"voucher_no", number}, {"transaction_date", date},
                               {"long_narration", "Voucher " + number}})
                           .select()
                           .single();
    const qint64 id = header.value("id").toLongLong();
    RowList lines = entries;
    for (Row &line : lines)
        line.insert("transaction_id", id);
    db().from("transaction_entries").insert(lines).execute();
    return id;
}

TEST(BankingService, StatementHasOnlyBankAccountLinesNewestVoucherFirst)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    const qint64 bankId
        = db().from("accounts")
              .insert(Row {{"account_name", "HDFC Bank"}, {"group_account", "Bank Accounts"}})
              .select()
              .single()
              .value("id")
              .toLongLong();
    db().from("accounts")
        .insert(Row {{"account_name", "Cash"}, {"group_account", "Cash-in-Hand"}})
        .execute();

    // The bank line has a null narration and the Cash line must not appear, as Cash belongs to
    // another group.
    addVoucher("RV-1", "2026-04-01T10:00:00.000",
        {{{"account", "HDFC Bank"}, {"debit_amount", 500.5}, {"short_narration", QVariant()}},
            {{"account", "Cash"}, {"credit_amount", 500.5}}});
    // "Ghost" has no row in accounts, so its line is left out without harming the bank line beside
    // it.
    addVoucher("PV-2", "2026-04-03T10:00:00.000",
        {{{"account", "Ghost"}, {"debit_amount", 80}},
            {{"account", "HDFC Bank"}, {"credit_amount", 80}, {"short_narration", ""}}});

    const QList<BankStatementModel> lines = BankingService::getBankStatements();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).reference, "PV-2");
    EXPECT_DOUBLE_EQ(lines.at(0).credit, 80.0);
    EXPECT_DOUBLE_EQ(lines.at(0).debit, 0.0);
    EXPECT_EQ(lines.at(0).description, ""); // an empty narration is kept
    EXPECT_EQ(lines.at(0).transactionDate.date(), QDate(2026, 4, 3));
    EXPECT_EQ(lines.at(1).reference, "RV-1");
    EXPECT_DOUBLE_EQ(lines.at(1).debit, 500.5);
    EXPECT_EQ(lines.at(1).description, "Voucher RV-1"); // null falls back to the voucher's
    EXPECT_EQ(lines.at(1).accountId, bankId);
    EXPECT_TRUE(lines.at(1).id.has_value());

    // An entry without an account name spoils the whole statement.
    addVoucher("JV-3", "2026-04-02T10:00:00.000", {{{"debit_amount", 1}}});
    // JV-3 does not touch the bank at all, yet the two good lines disappear as well: the result is
    // all or nothing.
    EXPECT_TRUE(BankingService::getBankStatements().isEmpty());

    SupabaseService::signOut();
    EXPECT_TRUE(BankingService::getBankStatements().isEmpty());
}

} // namespace
} // namespace torvane
