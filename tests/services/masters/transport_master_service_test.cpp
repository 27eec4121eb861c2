/*
 * Tests a transport and its ledger account as a pair of rows that must be written, changed and
 * deleted together. Adding returns the account id, which the transport row keeps in account_id,
 * and a failure at either row must leave neither changed. Each test starts from the same form,
 * makes a service call and then reads both tables. Errors are compared by their text, which
 * failureOf hands back.
 */
#include "services/masters/transport_master_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

using test::failureOf;

using TransportForm = TransportMasterService::Form;

class TransportMasterServiceTest : public test::LedgerBooks
{
protected:
    // The bank fields are filled in even when the flag is off. That way the tests can tell that
    // the flag, and not empty input, keeps them out of the stored rows.
    static TransportForm roadways(bool bank)
    {
        TransportForm form;
        // The padding is deliberate; the stored name must be trimmed, and the duplicate check must
        // see the trimmed name.
        form.name = "  Sharma Roadways ";
        form.ownerName = "Ravi Sharma";
        form.contact = "98100 12345";
        form.address = "Transport Nagar";
        form.gstNumber = "07ABCDE1234F1Z5";
        form.email = "ravi@sharma.in";
        form.bankDetailsEnabled = bank;
        form.accountHolder = "Ravi Sharma";
        form.accountNumber = "001234567890";
        form.ifscCode = "HDFC0000123";
        form.branchName = "Karol Bagh";
        return form;
    }

    // Transports are keyed by `transport_id`, so they are read by name here.
    static RowList transports()
    {
        return db()
            .from("transports")
            .select("*")
            .order("transport_name", cloud::Order::Asc)
            .execute();
    }
};

TEST_F(TransportMasterServiceTest, AddWritesTheAccountFirstAndTheTransportPointingAtIt)
{
    struct Case
    {
        bool bank;
        std::optional<QString> group;
        QString accountGroup;
        QVariant accountNumber;
        int bankFlag;
    };
    // Without a group the account falls under "Transports", while the transport's own group_name
    // stays null. A given group is written to both rows.
    const Case cases[] = {
        {false, std::nullopt, "Transports", QVariant(), 0},
        {true, "Sundry Creditors", "Sundry Creditors", "001234567890", 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bank);
        TransportForm form = roadways(c.bank);
        // Account names must be unique, so a counter keeps the second case from being refused. It
        // also makes the newer transport sort last by name, which transports().last() relies on.
        form.name += QString::number(++n);
        form.group = c.group;
        const qint64 accountId = TransportMasterService::addTransport(form);

        const Row account = rows("accounts").last();
        EXPECT_EQ(account.value("id").toLongLong(), accountId);
        EXPECT_EQ(account.value("account_name"), QString("Sharma Roadways %1").arg(n).trimmed());
        EXPECT_EQ(account.value("account_type"), "Transport");
        EXPECT_EQ(account.value("created_by"), "transport_system");
        EXPECT_EQ(account.value("group_account"), c.accountGroup);
        EXPECT_EQ(account.value("gstin"), "07ABCDE1234F1Z5");
        EXPECT_EQ(account.value("account_number"), c.accountNumber);

        const Row transport = transports().last();
        EXPECT_EQ(transport.value("account_id").toLongLong(), accountId);
        EXPECT_EQ(transport.value("transport_name"), account.value("account_name"));
        EXPECT_EQ(transport.value("group_name"), c.group ? QVariant(*c.group) : QVariant());
        EXPECT_EQ(transport.value("transport_type"), "");
        EXPECT_EQ(transport.value("bank_details_enabled").toInt(), c.bankFlag);
        // With the flag off these four must be null, not empty strings.
        for (const char *column : {"account_holder", "account_number", "ifsc_code", "branch_name"})
            EXPECT_EQ(transport.value(column).isNull(), !c.bank) << column;
    }
}

TEST_F(TransportMasterServiceTest, AFailedAddLeavesNeitherRow)
{
    // Blocks the second of the two inserts, so the account has already been written when the
    // failure comes and has to be taken back.
    refuse("transports", "INSERT");
    EXPECT_FALSE(
        failureOf([] { TransportMasterService::addTransport(roadways(false)); }).isEmpty());
    // Lifts the block before the tables are counted.
    allowAll();
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(transports().size(), 0);

    // An existing account with the same trimmed name stops the add before a transport is stored,
    // and the single account counted below is this one.
    account("Sharma Roadways");
    EXPECT_EQ(failureOf([] { TransportMasterService::addTransport(roadways(false)); }),
        "An account named \"Sharma Roadways\" already exists");
    EXPECT_EQ(count("accounts"), 1);
    EXPECT_EQ(transports().size(), 0);
}

TEST_F(TransportMasterServiceTest, UpdateChangesBothRowsAndRefusesAGoneTransport)
{
    TransportForm form = roadways(true);
    TransportMasterService::addTransport(form);
    const QString id = transports().first().value("transport_id").toString();

    form.name = "Sharma Logistics";
    // Turning the flag off must clear the bank columns that the add filled, in both rows.
    form.bankDetailsEnabled = false;
    TransportMasterService::updateTransport(id, form);
    const Row transport = transports().first();
    const Row account = rows("accounts").first();
    EXPECT_EQ(transport.value("transport_name"), "Sharma Logistics");
    // With no group in the form, update stores an empty string here where add stores null. The
    // account falls back to "Transports" in both cases.
    EXPECT_EQ(transport.value("group_name"), "");
    EXPECT_EQ(transport.value("bank_details_enabled").toInt(), 0);
    EXPECT_TRUE(transport.value("ifsc_code").isNull());
    EXPECT_EQ(account.value("account_name"), "Sharma Logistics");
    EXPECT_EQ(account.value("group_account"), "Transports");
    EXPECT_TRUE(account.value("ifsc_code").isNull());
    EXPECT_EQ(account.value("account_type"), "Transport");

    form.name = "Renamed Again";
    EXPECT_EQ(failureOf([&] {
        // A well-formed id that matches no row is an error, and the account keeps its earlier
        // name.
        TransportMasterService::updateTransport("00000000-0000-4000-8000-000000000000", form);
    }),
        "This transport no longer exists");
    EXPECT_EQ(rows("accounts").first().value("account_name"), "Sharma Logistics");
}

TEST_F(TransportMasterServiceTest, DeleteRemovesTheAccountUnlessVouchersPostToIt)
{
    TransportMasterService::addTransport(roadways(false));
    const Row transport = transports().first();
    const QString id = transport.value("transport_id").toString();

    // A voucher line on the account keeps both rows.
    const qint64 voucher = voucherLine({{"account", "Sharma Roadways"}, {"debit_amount", 100.0}});
    EXPECT_EQ(failureOf([&] { TransportMasterService::deleteTransport(id); }),
        "Its ledger account has vouchers; nothing was deleted");
    EXPECT_EQ(transports().size(), 1);
    EXPECT_EQ(count("accounts"), 1);

    // Deleting the voucher frees the account, so the same call now removes both rows. Repeating it
    // is an error, not a silent success.
    db().from("transactions").remove().eq("id", voucher).execute();
    EXPECT_TRUE(TransportMasterService::deleteTransport(id).accountDeleted);
    EXPECT_EQ(transports().size(), 0);
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(failureOf([&] { TransportMasterService::deleteTransport(id); }),
        "This transport no longer exists");
}

TEST_F(TransportMasterServiceTest, SignedOutWritesNothing)
{
    signOut();
    EXPECT_EQ(failureOf([] { TransportMasterService::addTransport(roadways(false)); }),
        "User not authenticated");
    // The sign-in check comes before the lookup; otherwise this made-up id would report that the
    // transport no longer exists.
    EXPECT_EQ(failureOf([] { TransportMasterService::deleteTransport("any"); }),
        "User not authenticated");
}

} // namespace
} // namespace torvane
