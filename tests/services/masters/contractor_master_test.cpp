/*
 * Covers the pairing of a contractor with its ledger account: saving writes both, and deleting
 * removes both unless vouchers or a namesake still need the account. The tests check each outcome
 * by reading the contractors and accounts tables, which have to agree after a refused call as well
 * as after a successful one. Display defaults and the parsing of typed amounts are checked without
 * stored rows. Failures are compared by the text that failureOf returns from the thrown error.
 */
#include "services/masters/contractor_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::failureOf;

class ContractorMasterTest : public test::LedgerBooks
{
protected:
    // The default name is padded so that the account name read back also proves the trimming.
    static Row ravi(const QString &name = " Ravi Builders ")
    {
        return Row {{"name", name}, {"company", "Ravi & Co"}, {"phone", "98450 22222"},
            {"email", "ravi@builders.in"}, {"address", "MG Road"}, {"rate", 1499.5},
            {"rateType", "Rate Per Day"}, {"bankIfsc", "SBIN0000123"}};
    }
};

TEST_F(ContractorMasterTest, SaveWritesTheContractorAndAnEnabledAccountInContractors)
{
    ContractorService::saveContractor(ravi());
    const Row contractor = rows("contractors").value(0);
    EXPECT_EQ(contractor.value("bank_ifsc"), "SBIN0000123");
    EXPECT_TRUE(contractor.value("group_name").isNull());
    const RowList accounts = rows("accounts");
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].value("account_name"), "Ravi Builders");
    EXPECT_EQ(accounts[0].value("group_account"), "Contractors");
    EXPECT_EQ(accounts[0].value("account_type"), "contractor");
    EXPECT_EQ(accounts[0].value("phone_number"), "98450 22222");
    // The bank code given in the input is kept on the contractor row and does not reach the
    // account, whose column is an empty string.
    EXPECT_EQ(accounts[0].value("ifsc_code"), "");
    EXPECT_TRUE(accounts[0].value("is_enabled").toBool());

    Row grouped = ravi("Kiran Electricals");
    grouped.insert("group", "Sundry Creditors");
    ContractorService::saveContractor(grouped);
    EXPECT_EQ(rows("accounts").value(1).value("group_account"), "Sundry Creditors");
}

TEST_F(ContractorMasterTest, AFailedAccountLeavesNoContractorBehind)
{
    // The save needs two inserts; with the account insert refused, a contractor row left behind
    // would have no ledger account.
    refuse("accounts", "INSERT");
    EXPECT_FALSE(failureOf([] { ContractorService::saveContractor(ravi()); }).isEmpty());
    allowAll();
    EXPECT_EQ(count("contractors"), 0);

    for (const QString &blank : {QString(), QString("   ")})
        EXPECT_EQ(failureOf([&] { ContractorService::saveContractor(ravi(blank)); }),
            "Account name cannot be empty");
    EXPECT_EQ(count("contractors"), 0);
    signOut();
    EXPECT_EQ(
        failureOf([] { ContractorService::saveContractor(ravi()); }), "User not authenticated");
}

TEST_F(ContractorMasterTest, AnAccountOfTheSameNameIsKeptNotDoubled)
{
    // The existing account differs from the contractor's name in letter case and padding, yet
    // counts as the same. It keeps its own spelling, since vouchers may refer to it.
    account("ravi builders");
    ContractorService::saveContractor(ravi());
    EXPECT_EQ(count("contractors"), 1);
    ASSERT_EQ(count("accounts"), 1);
    EXPECT_EQ(rows("accounts").value(0).value("account_name"), "ravi builders");
}

TEST_F(ContractorMasterTest, DeleteIsRefusedWhileVouchersPostToTheAccount)
{
    ContractorService::saveContractor(ravi());
    const qint64 id = rows("contractors").value(0).value("id").toLongLong();
    const qint64 voucher = voucherLine({{"account", "Ravi Builders"}, {"debit_amount", 500.0}});
    EXPECT_EQ(failureOf([&] { ContractorService::deleteContractor(id); }),
        "Its ledger account has vouchers; nothing was deleted");
    EXPECT_EQ(count("contractors"), 1);
    EXPECT_EQ(count("accounts"), 1);

    // Removing the voucher is enough to free the account: the same delete that was refused now
    // takes the contractor and the account together.
    db().from("transactions").remove().eq("id", voucher).execute();
    ContractorService::deleteContractor(id);
    EXPECT_EQ(count("contractors"), 0);
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(failureOf([&] { ContractorService::deleteContractor(id); }),
        "This contractor no longer exists");
}

TEST_F(ContractorMasterTest, DeletingOneOfTwoNamesakesKeepsTheirAccount)
{
    ContractorService::saveContractor(ravi());
    // Saving the same name twice gives two contractors sharing one account, so the account must
    // outlive the first delete.
    ContractorService::saveContractor(ravi());
    ASSERT_EQ(count("contractors"), 2);
    ContractorService::deleteContractor(rows("contractors").value(0).value("id").toLongLong());
    EXPECT_EQ(count("contractors"), 1);
    EXPECT_EQ(count("accounts"), 1);
}

TEST_F(ContractorMasterTest, DisplayMapsFillDefaultsAndListOnlyTheOwners)
{
    ContractorService::addContractor(Row {{"name", "Bala"}, {"rate", 12.5}});
    signInAsOther();
    EXPECT_TRUE(ContractorService::loadContractors().isEmpty());
    signOut();
    EXPECT_TRUE(ContractorService::loadContractors().isEmpty());

    // Stored column names become the keys used for display, such as group_name to group, and
    // absent columns are filled in: company with an empty string, the payment amount with 0.
    const Row map = ContractorService::displayMap(
        Row {{"id", 7}, {"name", "Bala"}, {"rate", 12.5}, {"group_name", "Civil"}});
    EXPECT_EQ(map.value("group"), "Civil");
    EXPECT_EQ(map.value("company"), "");
    EXPECT_EQ(map.value("rateType"), "Rate Per Day");
    EXPECT_EQ(map.value("reflection"), "Both");
    EXPECT_DOUBLE_EQ(map.value("paymentAmount").toDouble(), 0.0);
}

TEST(ContractorAmount, TypedTextThatIsNoNumberCountsAsZero)
{
    // The whole trimmed text must be a finite number. "2,500" therefore gives 0 and not 2, and
    // "inf" gives 0 as well, while a negative such as "-40" passes unchanged.
    const struct
    {
        const char *text;
        double amount;
    } cases[] = {{"1499.5", 1499.5}, {" 250 ", 250}, {"", 0}, {"abc", 0}, {"2,500", 0}, {"inf", 0},
        {"-40", -40}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ContractorService::amountOf(c.text), c.amount) << c.text;
}

} // namespace
} // namespace torvane
