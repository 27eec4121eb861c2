/*
 * Runs service operations while a loopback project starts failing at a chosen request, and checks
 * that each one ends either complete or fully undone. Requests pass from the service through the
 * installed client and its RestBackend to the fake project, which works on the backend of the test
 * cloud. The checks read that backend directly, so they work during an outage and do not add to
 * the counted requests. Undoing is set off by an explicit retry in one test and by the first call
 * of a new client in the other.
 */
#include "cloud/client/cloud_client.h"
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "cloud/rest/hosted_syntax.h"
#include "cloud/rest/rest_backend.h"
#include "core/money.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/account_master_service.h"
#include "services/state/unfinished_save_service.h"
#include "services/trade/sales_service.h"
#include "support/fake_cloud/fake_cloud.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

using test::FakeCloud;
using Outage = FakeCloud::Outage;

// The tables compared before and after a unit. Leftovers in a table missing from this list would
// go unnoticed.
const char *const kTables[]
    = {"accounts", "transactions", "transaction_entries", "sales", "sale_items", "sale_bill_sundry",
        "stock_transactions", "stock_transactions_entries", "products"};

// Units on the hosted backend against a loopback project that fails from the k-th request on.
class HostedUnits : public ::testing::Test
{
protected:
    // The client has to be open before the sign-up. The units refer to accounts and the product by
    // name, such as Cash or Widget, so these rows must exist before any unit runs.
    void SetUp() override
    {
        open();
        client->signUp("owner@example.com", "secret-123");
        for (const char *name :
            {"Cash", "Sales", "Acme Traders", "Stock", "StockMaintain", "Adjustment Account"})
            client->from("accounts").insert(Row {{"account_name", name}}).execute();
        client->from("products").insert(Row {{"product_name", "Widget"}}).execute();
    }

    // A new start of the application: a new client over the same project and data folder.
    void open()
    {
        // Only the client side is replaced. The fake project and the backend under it stay, so
        // whatever an unfinished unit left behind is still there for the new client.
        SupabaseService::installClient(nullptr);
        rest = std::make_shared<cloud::RestBackend>(
            cloud::RestBackend::Options {fake.url(), FakeCloud::anonKey()});
        client = std::make_shared<cloud::CloudClient>(rest);
        SupabaseService::installClient(client);
    }

    // Ordered by id so that two readings of a table can be compared row by row with a plain ==.
    RowList all(const QString &table)
    {
        cloud::QueryDraft read;
        read.table = table;
        read.select = cloud::HostedSyntax::parseSelect(QStringLiteral("*"));
        read.order.push_back({QStringLiteral("id"), cloud::Order::Asc});
        return cloud.backend().readAsDefiner(read);
    }

    QMap<QString, RowList> snapshot()
    {
        QMap<QString, RowList> out;
        for (const char *table : kTables)
            out.insert(table, all(table));
        return out;
    }

    // Another device of the owner changes a column the unit does not write.
    void otherDeviceSetsPhone(const QString &account, const QString &phone)
    {
        // Written to the backend directly, so it succeeds while the project is failing. An undo
        // that put back the whole old row would wipe this value.
        cloud::QueryDraft write;
        write.table = QStringLiteral("accounts");
        write.action = cloud::QueryDraft::Action::Update;
        write.values = {{QStringLiteral("phone_number"), phone}};
        write.filters.push_back(
            cloud::FilterNode::leaf(QStringLiteral("account_name"), cloud::FilterOp::Eq, account));
        cloud.backend().writeAsDefiner(write);
    }

    // Every voucher has lines whose totals are its totals; every stored balance is its entries'.
    QStringList brokenBooks()
    {
        // Problems are collected as text, not reported one at a time, so a comparison with an
        // empty list prints all of them together.
        QStringList broken;
        const RowList entries = all("transaction_entries");
        for (const Row &header : all("transactions")) {
            // Each amount becomes Money before it is added, so totals are compared as money and
            // not as accumulated floating-point sums.
            Money debit, credit;
            int lines = 0;
            for (const Row &e : entries)
                if (e.value("transaction_id") == header.value("id")) {
                    ++lines;
                    debit += Money::fromDouble(e.value("debit_amount").toDouble());
                    credit += Money::fromDouble(e.value("credit_amount").toDouble());
                }
            // A header without lines counts as broken on its own, since with totals of zero it
            // would match the empty sums.
            if (lines == 0 || debit != Money::fromDouble(header.value("total_debit").toDouble())
                || credit != Money::fromDouble(header.value("total_credit").toDouble()))
                broken << "voucher " + header.value("voucher_no").toString();
        }
        for (const Row &account : all("accounts")) {
            if (account.value("account_name") == "Stock")
                continue; // its balance is the stock value
            Money sum;
            // An entry belongs to an account by id; the name decides only when the entry has no
            // id. The balance is debit less credit, so a journal of 250 from Sales to Cash adds
            // 250 to Cash and takes 250 from Sales.
            for (const Row &e : entries)
                if (e.value("account_id") == account.value("id")
                    || (e.value("account_id").isNull()
                        && e.value("account") == account.value("account_name")))
                    sum += Money::fromDouble(e.value("debit_amount").toDouble())
                        - Money::fromDouble(e.value("credit_amount").toDouble());
            if (sum != Money::fromDouble(account.value("balance").toDouble()))
                broken << "balance " + account.value("account_name").toString();
        }
        return broken;
    }

    static QMap<QString, qsizetype> sizes(const QMap<QString, RowList> &books)
    {
        QMap<QString, qsizetype> out;
        for (auto it = books.begin(); it != books.end(); ++it)
            out.insert(it.key(), it.value().size());
        return out;
    }

    // The fake project is built on the backend of cloud, so cloud has to be declared before it:
    // members are constructed in this order and destroyed in reverse.
    test::TestCloud cloud;
    FakeCloud fake {cloud.backend()};
    std::shared_ptr<cloud::RestBackend> rest;
    std::shared_ptr<cloud::CloudClient> client;
};

struct Unit
{
    const char *name;
    const char *touchedAccount; // an account row the unit writes
    std::function<void(int)> run; // the n-th run of the unit
};

// The run number keeps repeated runs apart: run 3 saves a sale numbered 103 or creates "Party 3".
// Every unit has to throw when it fails, because the test recognises a failure only by an
// exception.
const Unit kUnits[] = {
    {"journal post", "Cash",
        [](int) {
            TransactionService::createJournal(
                {Row {{"account", "Cash"}, {"debitAmount", 250}},
                    Row {{"account", "Sales"}, {"creditAmount", 250}}},
                "Counter sale", QDateTime(QDate(2026, 4, 2), QTime(10, 0)), "JV", 250, 250);
        }},
    {"sale save", "Acme Traders",
        [](int n) {
            const Row result = SalesService::saveSale("Acme Traders", {}, {}, {}, {}, "GST",
                {Row {{"product_name", "Widget"}, {"qty", 1}, {"price", 40}, {"amount", 40}}},
                "Main", "", {}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
                QString::number(100 + n));
            // saveSale reports failure in its result, so that is turned into the exception the
            // test waits for.
            if (!result.value("success").toBool())
                throw std::runtime_error(result.value("message").toString().toStdString());
        }},
    {"account creation", "Adjustment Account",
        [](int n) {
            AccountForm form;
            form.group = "Sundry Debtors";
            form.accountName = QString("Party %1").arg(n);
            form.openingAmount = Money::fromPaise(12345);
            AccountMasterService::createAccount(form);
        }},
};

// Each unit runs once undisturbed and then twice for every request it makes, once per kind of
// outage. A unit of 6 requests therefore runs 13 times. The run number is not reset between units.
TEST_F(HostedUnits, AUnitCutOffAtAnyRequestEndsWholeOrNotAtAllAndKeepsOtherChanges)
{
    int n = 0;
    for (const Unit &unit : kUnits) {
        // One run that succeeds says how many requests the unit makes and what it adds.
        const auto before = sizes(snapshot());
        // Cleared so that the count taken after the run covers this unit alone.
        fake.clear();
        unit.run(++n);
        const qsizetype requests = qsizetype(fake.requests().size());
        const auto grown = sizes(snapshot());
        for (const Outage outage : {Outage::Unavailable, Outage::Dropped})
            for (int k = 1; k <= requests; ++k) {
                SCOPED_TRACE(QString("%1, outage %2, from request %3 of %4")
                                 .arg(unit.name)
                                 .arg(int(outage))
                                 .arg(k)
                                 .arg(requests)
                                 .toStdString());
                QMap<QString, RowList> start = snapshot();
                // With k = 1 not even the first request succeeds; with k equal to the count only
                // the unit's last one is hit. Undo requests sent before heal() fail as well, so
                // the books may stay half written until the retry.
                fake.failFrom(k, outage);
                bool failed = false;
                try {
                    unit.run(++n);
                } catch (const std::exception &) {
                    failed = true;
                }
                const QString phone = QString("98%1").arg(n);
                // Made after the failure and before the retry, so the undo meets a row that has
                // changed since the unit wrote it. The number differs on each run: run 7 sets 987.
                otherDeviceSetsPhone(unit.touchedAccount, phone);
                if (failed && UnfinishedSaveService::notice()) {
                    EXPECT_FALSE(UnfinishedSaveService::notice()->isEmpty());
                }
                fake.heal();
                EXPECT_TRUE(UnfinishedSaveService::retry());

                const QMap<QString, RowList> now = snapshot();
                EXPECT_EQ(brokenBooks(), QStringList());
                const RowList accounts = now.value("accounts");
                const auto touched = std::find_if(accounts.begin(), accounts.end(),
                    [&](const Row &r) { return r.value("account_name") == unit.touchedAccount; });
                ASSERT_NE(touched, accounts.end());
                EXPECT_EQ(touched->value("phone_number").toString(), phone);
                // A new voucher marks the unit as complete, which works because each of the units
                // adds one when it succeeds.
                const bool whole = sizes(now).value("transactions") > start["transactions"].size();
                // A complete unit may still have thrown, so the flag is not checked in this
                // branch. Each table must have grown by exactly as much as in the undisturbed run.
                if (whole) {
                    for (const char *table : kTables)
                        EXPECT_EQ(now.value(table).size() - start[table].size(),
                            grown.value(table) - before.value(table))
                            << table;
                    continue;
                }
                EXPECT_TRUE(failed);
                // The expected rows get the other device's number, then whole tables are compared.
                // This shows both that the undo restored everything the unit wrote and that it
                // left the foreign change alone.
                for (Row &account : start["accounts"])
                    if (account.value("account_name") == unit.touchedAccount)
                        account.insert("phone_number", phone);
                for (const char *table : kTables)
                    EXPECT_EQ(now.value(table), start[table]) << table;
            }
    }
}

TEST_F(HostedUnits, AnUnfinishedUnitIsUndoneAtTheNextStartAndTheUserIsTold)
{
    const RowList accounts = all("accounts");
    // Fails once the voucher is posted: the recalculation and every undo request after it.
    fake.failFrom(5, Outage::Unavailable);
    AccountForm form;
    form.group = "Sundry Debtors";
    form.accountName = "Late Party";
    form.openingAmount = Money::fromPaise(5000);
    EXPECT_THROW(AccountMasterService::createAccount(form), std::exception);
    EXPECT_EQ(UnfinishedSaveService::notice(),
        QString(
            "⚠️ The last save could not be completed and is being undone. It is finished as "
            "soon as the cloud can be reached again; until then nothing new can be saved."));
    // Shows that the failed save did change the accounts; otherwise the equality after the restart
    // would hold with nothing undone.
    EXPECT_NE(all("accounts"), accounts);

    // The new client is installed while the project still fails, so the undo has to wait for the
    // first call after heal().
    open(); // the application was closed meanwhile
    fake.heal();
    // The count already equals the old size, so the undo is carried out before the query that set
    // it off is answered.
    EXPECT_EQ(client->from("accounts").count(), accounts.size()); // the first call undoes it
    EXPECT_EQ(all("accounts"), accounts);
    EXPECT_TRUE(all("transactions").isEmpty());
    EXPECT_EQ(UnfinishedSaveService::notice(),
        QString("🔄 The last save could not be completed and was undone: nothing of it was kept. "
                "Please save it again."));
    // The notice about the undone save stays until it is acknowledged.
    UnfinishedSaveService::acknowledge();
    EXPECT_EQ(UnfinishedSaveService::notice(), std::nullopt);
}

} // namespace
} // namespace torvane
