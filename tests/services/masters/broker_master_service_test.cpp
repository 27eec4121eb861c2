/*
 * Covers brokers, each kept as two linked rows: a ledger account and a brokers row that points to
 * it through account_id. The tests check that add, update and delete treat the pair as one, so
 * that a refusal or failure leaves both as they were. They also check that access is limited by
 * organization id and needs a signed-in user.
 */
#include "services/masters/broker_master_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

using test::failureOf;

using BrokerForm = BrokerMasterService::Form;

class BrokerMasterServiceTest : public test::LedgerBooks
{
protected:
    // The spaces around the name and the rate are deliberate, since the add test expects both
    // stored trimmed. The district is not set and must be stored as an empty string.
    static BrokerForm mehta()
    {
        BrokerForm form;
        form.name = " Mehta Agencies ";
        form.contact = "98200 11111";
        form.email = "mehta@agencies.in";
        form.city = "Surat";
        form.state = "Gujarat";
        form.commissionRate = " 2% ";
        form.commissionType = "Percentage";
        form.commissionApplicableOn = "Sales";
        form.brokerType = "Agent";
        form.defaultExpenseAccount = "Brokerage";
        form.group = "Sundry Creditors";
        return form;
    }
};

TEST_F(BrokerMasterServiceTest, AddWritesTheAccountThenTheBrokerWithItsId)
{
    // The account has to exist first, because the broker row stores its id. The returned id is the
    // broker's, not the account's.
    const qint64 id = BrokerMasterService::addBroker("K1", mehta());
    const RowList accounts = rows("accounts");
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].value("account_name"), "Mehta Agencies");
    EXPECT_EQ(accounts[0].value("account_type"), "Broker");
    EXPECT_EQ(accounts[0].value("created_by"), "broker_system");
    EXPECT_EQ(accounts[0].value("group_account"), "Sundry Creditors");
    EXPECT_EQ(accounts[0].value("phone_number"), "98200 11111");
    EXPECT_EQ(accounts[0].value("balance_type"), "D");

    const Row broker = rows("brokers").value(0);
    EXPECT_EQ(broker.value("id").toLongLong(), id);
    EXPECT_EQ(broker.value("account_id").toLongLong(), accounts[0].value("id").toLongLong());
    EXPECT_EQ(broker.value("organization_id"), "K1");
    EXPECT_EQ(broker.value("commission_rate"), "2%");
    EXPECT_EQ(broker.value("default_expense_account"), "Brokerage");
    EXPECT_EQ(broker.value("district"), "");
    EXPECT_EQ(broker.value("user_id"), userId);
}

TEST_F(BrokerMasterServiceTest, AFailedAddLeavesNoLedgerAccountBehind)
{
    // The account is written before the broker, so refusing the broker insert fails halfway, and
    // the account must be gone afterwards.
    refuse("brokers", "INSERT");
    EXPECT_FALSE(failureOf([] { BrokerMasterService::addBroker("K1", mehta()); }).isEmpty());
    allowAll();
    EXPECT_EQ(count("accounts"), 0);

    // A clash with an existing account stops the add before any broker is stored. The comparison
    // uses the trimmed name.
    account("Mehta Agencies");
    EXPECT_EQ(failureOf([] { BrokerMasterService::addBroker("K1", mehta()); }),
        "An account named \"Mehta Agencies\" already exists");
    EXPECT_EQ(count("brokers"), 0);
}

TEST_F(BrokerMasterServiceTest, UpdateRenamesBrokerAndAccountTogether)
{
    const qint64 id = BrokerMasterService::addBroker("K1", mehta());
    BrokerForm form = mehta();
    form.name = "Mehta & Sons";
    // Clearing a field must overwrite the stored "Percentage" with an empty string, not keep the
    // old value.
    form.commissionType = "";
    BrokerMasterService::updateBroker("K1", id, form);
    EXPECT_EQ(rows("brokers").value(0).value("broker_name"), "Mehta & Sons");
    EXPECT_EQ(rows("brokers").value(0).value("commission_type"), "");
    EXPECT_EQ(rows("accounts").value(0).value("account_name"), "Mehta & Sons");
    EXPECT_EQ(rows("accounts").value(0).value("account_type"), "Broker");

    // Another organization's id, or a gone broker, changes nothing.
    form.name = "Elsewhere";
    // Just one broker was added, so id + 100 matches no row. The lambda copies both values under
    // their own names because C++17 does not let it capture structured bindings directly.
    for (const auto &[organization, broker] :
        {std::pair<QString, qint64> {"K2", id}, std::pair<QString, qint64> {"K1", id + 100}})
        EXPECT_EQ(failureOf([&, organization = organization, broker = broker] {
            BrokerMasterService::updateBroker(organization, broker, form);
        }),
            "This broker no longer exists");
    EXPECT_EQ(rows("accounts").value(0).value("account_name"), "Mehta & Sons");
}

TEST_F(BrokerMasterServiceTest, DeleteRemovesTheAccountUnlessVouchersPostToIt)
{
    const qint64 id = BrokerMasterService::addBroker("K1", mehta());
    const qint64 accountId = rows("accounts").value(0).value("id").toLongLong();
    // The line's text names "Brokerage", while its account_id points to the broker's account. The
    // delete is still blocked, so the check goes by id and not by name.
    const qint64 voucher = voucherLine(
        {{"account_id", accountId}, {"account", "Brokerage"}, {"debit_amount", 50.0}});
    EXPECT_EQ(failureOf([&] { BrokerMasterService::deleteBroker("K1", id); }),
        "Its ledger account has vouchers; nothing was deleted");
    EXPECT_EQ(count("brokers"), 1);

    // With the voucher gone nothing posts to the account any more, so the same delete now goes
    // through and takes the account with it.
    db().from("transactions").remove().eq("id", voucher).execute();
    EXPECT_TRUE(BrokerMasterService::deleteBroker("K1", id).accountDeleted);
    EXPECT_EQ(count("brokers"), 0);
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(failureOf([&] { BrokerMasterService::deleteBroker("K1", id); }),
        "This broker no longer exists");
}

TEST_F(BrokerMasterServiceTest, ListKeepsTheOrganizationsBrokersInPlainCharacterOrder)
{
    // Spelling out the type of the first pair is enough; the other braces convert to it.
    for (const auto &[organization, name] : {std::pair<QString, QString> {"K1", "alpha"},
             {"K1", "Zeta"}, {"K2", "Other Org"}, {"K1", "Beta"}}) {
        BrokerForm form = mehta();
        form.name = name;
        BrokerMasterService::addBroker(organization, form);
    }
    QStringList names;
    for (const Row &map : BrokerMasterService::loadBrokers("K1"))
        names << map.value("name").toString();
    // Plain character order puts capitals before small letters, so "Zeta" comes before "alpha".
    EXPECT_EQ(names, (QStringList {"Beta", "Zeta", "alpha"}));
    const Row first = BrokerMasterService::loadBrokers("K1").value(0);
    EXPECT_EQ(first.value("groupAccount"), "Sundry Creditors");
    EXPECT_GT(first.value("id").toLongLong(), 0);
    EXPECT_TRUE(BrokerMasterService::loadBrokers("").isEmpty());
}

TEST_F(BrokerMasterServiceTest, WritesNeedAnOrganizationAndASignedInUser)
{
    // The organization is checked while a user is still signed in, so each refusal has one cause.
    // Reading is milder than writing: loadBrokers returns an empty list where addBroker throws.
    EXPECT_EQ(failureOf([] { BrokerMasterService::addBroker("", mehta()); }),
        "Organization ID is required");
    signOut();
    EXPECT_EQ(
        failureOf([] { BrokerMasterService::addBroker("K1", mehta()); }), "User not authenticated");
    EXPECT_TRUE(BrokerMasterService::loadBrokers("K1").isEmpty());
}

} // namespace
} // namespace torvane
