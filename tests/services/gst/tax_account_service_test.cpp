/*
 * Checks the tax account master and the GST rate list against a set of test books. Accounts are
 * added, renamed and removed through the service and read back from the table, with the refusals
 * that protect names already used in vouchers. Posted entries are then summed into the year's GST
 * position, and rates go through their own add, update and delete.
 */
#include "services/gst/tax_account_service.h"

#include "cloud/client/supabase_service.h"
#include "services/gst/centralized_gst_service.h"
#include "support/failure_of.h"
#include "support/insert_id.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::failureOf;
using test::insertId;

class TaxAccountMaster : public test::LedgerBooks
{
protected:
    // Reads the row straight from the table, so a check does not lean on the service it is
    // testing. The name must match the stored text exactly, which also proves that the blanks
    // around a typed name were trimmed.
    Row stored(const QString &name) const
    {
        return db().from("accounts").select("*").eq("account_name", name).single();
    }
};

TEST_F(TaxAccountMaster, AddsATaxAccountWithItsRateAndDescription)
{
    const QVariantMap map = TaxAccountService::addMap(" TDS Payable ", "10", "Deducted at source");
    EXPECT_EQ(map.value("accountName"), "TDS Payable");
    EXPECT_EQ(map.value("groupAccount"), "Duties & Taxes");
    EXPECT_EQ(map.value("accountType"), "Tax");

    TaxAccountService::add(" TDS Payable ", "10", "Deducted at source");
    const Row row = stored("TDS Payable");
    EXPECT_EQ(row.value("group_account"), "Duties & Taxes");
    EXPECT_EQ(row.value("account_type"), "Tax");
    EXPECT_DOUBLE_EQ(row.value("tax_rate").toDouble(), 10.0);
    EXPECT_EQ(row.value("description"), "Deducted at source");
    EXPECT_EQ(TaxAccountService::load().size(), 1);
}

TEST_F(TaxAccountMaster, RefusesADuplicateNameAndABadRate)
{
    account("Cash");
    // The clash is found in any letter case, and the message repeats the name as it was typed, not
    // as it is stored.
    EXPECT_EQ(failureOf([] { TaxAccountService::add("cash", "", ""); }),
        "An account named cash already exists");
    EXPECT_EQ(failureOf([] { TaxAccountService::add("VAT", "abc", ""); }),
        "Enter a tax rate from 0 to 100");
    EXPECT_EQ(
        failureOf([] { TaxAccountService::add("  ", "", ""); }), "Account name cannot be empty");
}

TEST_F(TaxAccountMaster, RenamesOnlyAnAccountNoVoucherNames)
{
    TaxAccountService::add("Output CGST", "9", "");
    TaxAccountService::add("Old Cess", "", "");
    // This line makes "Output CGST" an account in use, while "Old Cess" stays free. The two halves
    // of the test differ by nothing else.
    voucherLine(Row {{"account", "Output CGST"}, {"credit_amount", 90}});

    // An update takes the row as it was read, so the service can tell the old name from the new
    // one and see whether this is a rename at all.
    const Row used = stored("Output CGST");
    EXPECT_NE(failureOf([&] {
        TaxAccountService::update(used, "CGST Out", "9", "");
    }).indexOf("cannot be renamed"),
        -1);
    // An account that a voucher names can't be removed either, or the voucher line would point at
    // nothing.
    EXPECT_NE(failureOf([] { TaxAccountService::remove("Output CGST"); }), "");
    // Its rate and description may still change.
    TaxAccountService::update(used, "Output CGST", "12", "Central tax");
    EXPECT_DOUBLE_EQ(stored("Output CGST").value("tax_rate").toDouble(), 12.0);

    // The row is read afresh here because the rename needs the current one; after it the account
    // is found under "Cess" only.
    TaxAccountService::update(stored("Old Cess"), "Cess", "1", "");
    EXPECT_EQ(stored("Cess").value("tax_rate").toDouble(), 1.0);
    EXPECT_EQ(failureOf([&] { TaxAccountService::update(stored("Cess"), " ", "", ""); }),
        "Account name cannot be empty");
    TaxAccountService::remove("Cess");
    // Just "Output CGST" is left: the refused removal kept it, and "Cess" went.
    EXPECT_EQ(TaxAccountService::load().size(), 1);
}

TEST_F(TaxAccountMaster, GivesTheYearsOutputInputAndPayableFromTheBooks)
{
    insertId("accounts",
        Row {{"account_name", "Output CGST"}, {"group_account", "Duties & Taxes"},
            {"gst_type", "Output"}});
    insertId("accounts",
        Row {{"account_name", "Input IGST"}, {"group_account", "Duties & Taxes"},
            {"gst_type", "Input"}});
    // Writes a voucher with a single entry, which is enough here because the position is summed
    // from entries and does not need a balanced voucher. The entry carries both the account's name
    // and its id.
    const auto post = [](const QString &no, const QString &date, const QString &accountName,
                          double debit, double credit) {
        const qint64 id
            = insertId("transactions", Row {{"voucher_no", no}, {"transaction_date", date}});
        const auto acc
            = db().from("accounts").select("id").eq("account_name", accountName).single();
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", id}, {"account", accountName},
                {"account_id", acc.value("id")}, {"debit_amount", debit},
                {"credit_amount", credit}})
            .execute();
    };
    post("S-1", "2024-05-01", "Output CGST", 0, 900);
    post("CN-1", "2024-06-01", "Output CGST", 100, 0);
    post("P-1", "2024-07-01", "Input IGST", 300, 0);
    // Dated one day before the year starts. If the lower bound slipped, 5000 would be added to the
    // tax collected.
    post("S-OLD", "2024-03-31", "Output CGST", 0, 5000);
    // A line naming its tax account without an id counts; another account's line does not.
    insertId("accounts", Row {{"account_name", "Sales"}, {"group_account", "Sales Accounts"}});
    post("S-2", "2024-08-01", "Sales", 0, 700);
    // The name has a leading blank and other letter case, so the entry is matched to "Output CGST"
    // by its trimmed, case-blind name alone.
    const qint64 byName
        = insertId("transactions", Row {{"voucher_no", "S-3"}, {"transaction_date", "2024-09-01"}});
    db().from("transaction_entries")
        .insert(
            Row {{"transaction_id", byName}, {"account", " output cgst"}, {"credit_amount", 50.0}})
        .execute();

    const auto position = TaxAccountService::gstPosition(QDate(2024, 4, 1), QDate(2025, 3, 31));
    // Credits less debits on the output account: 900 - 100 for CN-1 + 50 for S-3 = 850 rupees, or
    // 85000 paise. The input credit is 300, which leaves 550 payable.
    EXPECT_EQ(position.collected, Money::fromPaise(85000));
    EXPECT_EQ(position.inputCredit, Money::fromPaise(30000));
    EXPECT_EQ(position.payable(), Money::fromPaise(55000));
}

TEST_F(TaxAccountMaster, KeepsRatesWithinBoundsTheirTypeAndHsnCode)
{
    struct Case
    {
        QString typed;
        std::optional<QString> error;
    };
    // Both ends of the range are allowed. A trailing percent sign makes the text no number, and a
    // blank has its own message, so the order of the checks matters.
    const Case cases[] = {{"18", std::nullopt}, {"0", std::nullopt}, {"100", std::nullopt},
        {"18%", "Enter a valid number"}, {"-1", "Enter a rate from 0 to 100"},
        {"100.5", "Enter a rate from 0 to 100"}, {" ", "Enter GST rate"}};
    for (const Case &c : cases)
        EXPECT_EQ(CentralizedGSTService::rateError(c.typed), c.error) << c.typed.toStdString();

    CentralizedGSTService::addGstRate(Row {{"rate_name", "GST 18"}, {"rate_percentage", 18},
        {"hsn_code", "8471"}, {"gst_type", "IGST"}, {"account_type", "User"}});
    // The range is enforced on saving too, not just on the typed text, and the single row counted
    // below shows that the refused rate was not stored.
    EXPECT_NE(failureOf([] {
        CentralizedGSTService::addGstRate(Row {{"rate_name", "Bad"}, {"rate_percentage", 101}});
    }),
        "");
    RowList rates = CentralizedGSTService::getGstRates();
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(rates.first().value("gst_type"), "IGST");
    EXPECT_EQ(rates.first().value("account_type"), "User");

    // No HSN code is passed here, and the stored 8471 must survive: an update changes the columns
    // it is given and leaves the others alone.
    CentralizedGSTService::updateGstRate(rates.first().value("id"),
        Row {{"rate_name", "GST 12"}, {"rate_percentage", 12}, {"gst_type", "CGST"},
            {"account_type", "User"}});
    rates = CentralizedGSTService::getGstRates();
    EXPECT_EQ(rates.first().value("name"), "GST 12");
    EXPECT_EQ(rates.first().value("gst_type"), "CGST");
    EXPECT_EQ(rates.first().value("hsnCode"), "8471");

    CentralizedGSTService::deleteGstRate(rates.first().value("id"));
    EXPECT_TRUE(CentralizedGSTService::getGstRates().isEmpty());
}

} // namespace
} // namespace torvane
