/*
 * Runs AccountService against the store that the LedgerBooks fixture sets up, then compares what
 * the service lists with what the accounts table holds. The tests add and delete by name, and
 * cover which names count as taken, which defaults a new row gets, and what a caller sees when
 * signed out or signed in as someone else. Some changes go straight through db(), past the
 * service, so the check for a taken name has to follow the store and not just the service's own
 * additions.
 */
#include "services/ledger/account_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torvane;

namespace {

using test::failureOf;

class AccountServiceTest : public test::LedgerBooks
{
protected:
    // Keeps the order in which getAccounts returns the rows, so a test can check the sorting
    // through it; one that cares only about the set sorts the result first.
    QStringList names() const
    {
        QStringList out;
        for (const Row &row : AccountService::getAccounts())
            out.append(row.value("account_name").toString());
        return out;
    }
};

} // namespace

TEST_F(AccountServiceTest, RefusesAMissingNameFirstThenASignedOutCaller)
{
    struct Case
    {
        QVariantMap input;
        bool signedIn;
        const char *failure;
    };
    // The second row has both faults, an empty name and no user, and expects the name's message:
    // that is what proves the name is checked before the sign-in.
    const Case cases[] = {
        {{}, true, "Account name cannot be empty"},
        {{{"accountName", ""}}, false, "Account name cannot be empty"},
        {{{"accountName", QVariant()}}, true, "Account name cannot be empty"},
        {{{"accountName", "Cash"}}, false, "User not authenticated"},
    };
    for (const Case &c : cases) {
        if (!c.signedIn)
            signOut();
        EXPECT_EQ(failureOf([&] { AccountService::addAccount(c.input); }), c.failure);
        EXPECT_EQ(failureOf([&] { AccountService::deleteAccount(c.input); }), c.failure);
    }
    // The sign-out lasts to the end of the test. Reads without a user give empty results here,
    // where adding and deleting fail with a message.
    EXPECT_TRUE(AccountService::getAccounts().isEmpty());
    EXPECT_TRUE(AccountService::loadGroupAccounts().isEmpty());
    EXPECT_FALSE(AccountService::getCurrentUserId().has_value());
}

TEST_F(AccountServiceTest, AddsAnAccountWithItsDefaultsAndSkipsANameTaken)
{
    // A double holds 2.675 as slightly less than that, yet the stored balance has to be 2.68.
    AccountService::addAccount({{"accountName", "cash"}, {"initialBalance", 2.675},
        {"balanceType", "C"}, {"isEnabled", true}, {"isSpecial", 1},
        {"groupAccount", "Cash-in-hand"}, {"city", "Pune"}});
    // This name and the next are taken already: case, outer spaces and a trailing &nbsp; do not
    // make a name different from "cash". Both calls return without adding a row.
    AccountService::addAccount({{"accountName", "  Cash  "}});
    AccountService::addAccount({{"accountName", "CASH&nbsp;"}});
    AccountService::addAccount({{"accountName", " Rent "}});
    const RowList accounts = rows("accounts");
    ASSERT_EQ(accounts.size(), 2);
    const Row &cash = accounts[0];
    EXPECT_EQ(cash.value("user_id"), userId);
    EXPECT_DOUBLE_EQ(cash.value("balance").toDouble(), 2.68);
    EXPECT_EQ(cash.value("balance_type"), "C");
    EXPECT_EQ(cash.value("is_enabled").toBool(), true);
    // The input was the number 1, not a boolean, and it does not switch the flag on.
    EXPECT_EQ(cash.value("is_special").toBool(), false);
    EXPECT_EQ(cash.value("group_account"), "Cash-in-hand");
    EXPECT_EQ(cash.value("city"), "Pune");
    const Row &rent = accounts[1];
    // Trimming serves the comparison only; the name is stored with its spaces as given.
    EXPECT_EQ(rent.value("account_name"), " Rent ");
    EXPECT_DOUBLE_EQ(rent.value("balance").toDouble(), 0.0);
    EXPECT_EQ(rent.value("balance_type"), "D");
    EXPECT_EQ(rent.value("is_enabled").toBool(), false);
    EXPECT_EQ(rent.value("account_type"), "User");
    EXPECT_EQ(rent.value("created_by"), "user");
    EXPECT_EQ(rent.value("gstin"), "");
    // A missing group stays null, whereas a missing gstin becomes an empty text.
    EXPECT_TRUE(rent.value("group_account").isNull());
    EXPECT_FALSE(rent.value("created_at").toString().isEmpty());
}

TEST_F(AccountServiceTest, ListsNamesDescendingAndGroupsAscendingOfTheSignedInUserOnly)
{
    for (const char *name : {"Bank", "Zeta", "Cash"})
        AccountService::addAccount({{"accountName", name}});
    for (const char *group : {"Sundry Debtors", "Bank Accounts"})
        db().from("group_accounts").insert(Row {{"group_name", group}}).execute();
    EXPECT_EQ(names(), (QStringList {"Zeta", "Cash", "Bank"}));
    const RowList groups = AccountService::loadGroupAccounts();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].value("group_name"), "Bank Accounts");
    const auto zeta = AccountService::accountIdByName("Zeta");
    ASSERT_TRUE(zeta.has_value());
    // The lookup is by exact case, unlike the check for a taken name, so "zeta" finds nothing.
    EXPECT_FALSE(AccountService::accountIdByName("zeta").has_value());

    signInAsOther();
    EXPECT_TRUE(AccountService::getAccounts().isEmpty());
    EXPECT_FALSE(AccountService::accountIdByName("Zeta").has_value());
    // The first user's "Cash" does not block this one: names are taken per user.
    AccountService::addAccount({{"accountName", "Cash"}});
    EXPECT_EQ(names(), QStringList {"Cash"});
}

TEST_F(AccountServiceTest, DeletesOnlyTheExactName)
{
    AccountService::addAccount({{"accountName", "Cash"}});
    // A name that matches no row in its exact case deletes nothing and raises no failure.
    AccountService::deleteAccount({{"accountName", "CASH"}});
    EXPECT_EQ(names(), QStringList {"Cash"});
    AccountService::deleteAccount({{"accountName", "Cash"}});
    EXPECT_TRUE(names().isEmpty());
}

// An import adds accounts one after another inside one unit: each name is checked against
// every account so far, the ones just added, renamed or removed among them.
TEST_F(AccountServiceTest, RefusesEachNameTakenSoFarWithinOneUnit)
{
    const auto rename = [](const char *from, const char *to) {
        db().from("accounts").update(Row {{"account_name", to}}).eq("account_name", from).execute();
    };
    const auto remove = [](const char *name) {
        db().from("accounts").remove().eq("account_name", name).execute();
    };
    // The steps run in order and each depends on those before it. Renaming Rent to Lease frees
    // "rent" and takes "lease"; removing Bank frees "bank", and adding that takes "Bank" again.
    const struct
    {
        std::function<void()> before;
        const char *name;
        bool added;
    } steps[] = {
        {{}, "Cash", true},
        {{}, "Rent", true},
        {{}, " cash ", false},
        {{}, "RENT&nbsp;", false},
        {{}, "Bank", true},
        {{}, "CASH", false},
        {[&] { rename("Rent", "Lease"); }, "rent", true},
        {{}, "lease", false},
        {[&] { remove("Bank"); }, "bank", true},
        {{}, "Bank", false},
    };
    db().atomically([&] {
        for (const auto &step : steps) {
            SCOPED_TRACE(step.name);
            // Calling an empty std::function throws, so steps without a change beforehand skip it.
            if (step.before)
                step.before();
            EXPECT_EQ(AccountService::addAccount({{"accountName", step.name}}), step.added);
        }
    });
    QStringList stored = names();
    // The service lists names in descending order; this sort is ascending and puts capitals before
    // small letters.
    stored.sort();
    EXPECT_EQ(stored, (QStringList {"Cash", "Lease", "bank", "rent"}));
}
