/*
 * Exercises the GST service against a stored set of books: it generates a month's return from
 * sales and purchases, then reads the resulting rows back from the tables and through the
 * service's own getters. The fixture seeds accounts, vouchers and bill-sundry rows before each
 * test, and keeps the ids from which the expected entry ids are built. The tests go on to cover
 * regeneration, a write refused partway, bad arguments, a signed-out caller, and the rate and
 * tax-account lists. Generation has to run before a return can be marked filed or exported, since
 * both work on the stored entries.
 */
#include "services/gst/centralized_gst_service.h"

#include "cloud/client/supabase_service.h"
#include "support/insert_id.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

using test::insertId;

QStringList ids(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.value("id").toString());
    // Sorting makes the comparison independent of the order in which rows arrive, so an expected
    // list must itself be written in string order.
    out.sort();
    return out;
}

RowList storedReturn(const QString &organization, const QString &period)
{
    // The period is matched as the exact text passed to generation, so "01.05.2026" and
    // "01-05-2026" would be different keys. Ordering by id gives a repeatable sequence, which lets
    // two snapshots be compared with == across every column.
    return db()
        .from("gstr_entries")
        .select("*")
        .eq("organization_id", organization)
        .eq("period", period)
        .order("id", cloud::Order::Asc)
        .execute();
}

// April 2026: a sale with its tax columns filled, a sale whose tax is only in its bill-sundry
// rows, an untaxed sale, a purchase taxed through a labelled bill sundry; one sale in May.
class GstReturns : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // Overriding SetUp hides the base version and GoogleTest calls only the override, so the
        // base setup has to be invoked here, before the first insert.
        LedgerBooks::SetUp();
        const qint64 cgst = insertId("accounts",
            Row {{"account_name", "Output CGST"}, {"group_account", "Duties & Taxes"},
                {"gst_nature", "CGST"}});
        const qint64 sgst = insertId("accounts",
            Row {{"account_name", "Output SGST"}, {"group_account", "Duties & Taxes"},
                {"gst_nature", "SGST"}});
        // created_at is five seconds later than voucher_date so that a test can tell which of the
        // two ends up as the transaction date.
        saleA = insertId("sales",
            Row {{"voucher_number", "S-001"}, {"voucher_date", "2026-04-03T10:00:00.000"},
                {"final_price", 1000}, {"cgst_amount", 90}, {"sgst_amount", 90}, {"igst_amount", 0},
                {"created_at", "2026-04-03T10:00:05.000"}});
        // No voucher number, no final_price and no tax columns: this sale forces the fallbacks for
        // all three. Its date, the evening of 30 April, also checks that the last day of the month
        // is included beyond midnight.
        saleB = insertId(
            "sales", Row {{"voucher_date", "2026-04-30T18:00:00.000"}, {"total_item_amount", 500}});
        // The two tax labels do not contain CGST or SGST, so the split has to come from the linked
        // account's gst_nature. Freight has no account and no tax label, and its 30 must stay out
        // of both the tax and the taxable value.
        db().from("sale_bill_sundry")
            .insert(RowList {{{"sale_id", saleB}, {"label", "Central tax"}, {"account_id", cgst},
                                 {"amount", 45}},
                {{"sale_id", saleB}, {"label", "State tax"}, {"account_id", sgst}, {"amount", 45}},
                {{"sale_id", saleB}, {"label", "Freight"}, {"amount", 30}}})
            .execute();
        insertId("sales",
            Row {{"voucher_number", "S-003"}, {"voucher_date", "2026-04-10"},
                {"total_item_amount", 700}});
        insertId("sales",
            Row {{"voucher_number", "S-MAY"}, {"voucher_date", "2026-05-01T09:00:00.000"},
                {"final_price", 200}, {"igst_amount", 36}});
        purchase = insertId("purchases",
            Row {{"voucher_number", "P-9"}, {"voucher_date", "2026-04-15"},
                {"total_item_amount", 1000}});
        // The opposite case to the sale's sundries: no account is linked, so only the label text
        // identifies the 50 as IGST.
        db().from("purchase_bill_sundry")
            .insert(Row {{"purchase_id", purchase}, {"label", "IGST @ 5%"}, {"amount", 50}})
            .execute();
    }

    qint64 saleA = 0;
    qint64 saleB = 0;
    qint64 purchase = 0;
};

TEST_F(GstReturns, GenerationBuildsThePeriodsReturnFromTaxColumnsAndBillSundries)
{
    CentralizedGSTService::generateGSTREntries("org-1", "01-04-2026");

    const RowList rows = storedReturn("org-1", "01-04-2026");
    const QString a = QString("GSTR1_%1").arg(saleA);
    const QString b = QString("GSTR1_%1").arg(saleB);
    const QString p = QString("GSTR2_%1").arg(purchase);
    // Each taxed voucher yields two rows, one under its own return and one under GSTR3, giving six
    // for three vouchers. The untaxed S-003 and the May sale yield none.
    EXPECT_EQ(
        ids(rows), QStringList({a, b, p, "GSTR3_IN_" + p, "GSTR3_OUT_" + a, "GSTR3_OUT_" + b}));
    for (const Row &row : rows) {
        const QString id = row.value("id").toString();
        SCOPED_TRACE(qPrintable(id));
        // A GSTR3 id ends with the id of the entry it mirrors, so this branch checks both GSTR1_n
        // and GSTR3_OUT_GSTR1_n. The final else likewise takes both purchase rows.
        if (id.endsWith(a)) {
            EXPECT_EQ(row.value("voucher_id").toString(), "S-001");
            EXPECT_DOUBLE_EQ(row.value("taxable_value").toDouble(), 1000.0);
            EXPECT_DOUBLE_EQ(row.value("cgst").toDouble(), 90.0);
            // The expected time is that of created_at, not voucher_date. Taking 19 characters
            // keeps the value up to the seconds and ignores any fraction or zone suffix.
            EXPECT_EQ(row.value("transaction_date").toString().left(19), "2026-04-03T10:00:05");
        } else if (id.endsWith(b)) {
            EXPECT_EQ(row.value("voucher_id").toString(), QString("SALE-%1").arg(saleB));
            EXPECT_DOUBLE_EQ(row.value("taxable_value").toDouble(), 500.0);
            EXPECT_DOUBLE_EQ(row.value("cgst").toDouble(), 45.0);
            EXPECT_DOUBLE_EQ(row.value("sgst").toDouble(), 45.0);
            EXPECT_DOUBLE_EQ(row.value("igst").toDouble(), 0.0);
        } else {
            EXPECT_DOUBLE_EQ(row.value("igst").toDouble(), 50.0);
        }
        if (id.startsWith("GSTR3_OUT_")) {
            EXPECT_EQ(row.value("voucher_type").toString(), "OUTWARD_SALE");
        }
        if (id.startsWith("GSTR3_IN_")) {
            EXPECT_EQ(row.value("voucher_type").toString(), "INWARD_PURCHASE");
        }
    }

    const RowList summaries = db().from("gstr3b_summary").select("*").execute();
    ASSERT_EQ(summaries.size(), 1);
    // Taxable value is 1000 + 500, without the untaxed 700. Outward tax is 90 + 90 + 45 + 45 =
    // 270, and subtracting the inward 50 leaves 220 payable.
    EXPECT_DOUBLE_EQ(summaries.at(0).value("outward_taxable").toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(summaries.at(0).value("outward_tax").toDouble(), 270.0);
    EXPECT_DOUBLE_EQ(summaries.at(0).value("inward_tax").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(summaries.at(0).value("net_tax_payable").toDouble(), 220.0);
}

TEST_F(GstReturns, RegeneratingReplacesOnlyThatOrganizationsPeriod)
{
    CentralizedGSTService::generateGSTREntries("org-1", "01.05.2026");
    // The seeded vouchers name no organization, so org-2 gets the same six April rows as org-1.
    // Marking its GSTR1 filed before the snapshot makes a lost filing status show up in the later
    // comparison.
    CentralizedGSTService::generateGSTREntries("org-2", "01-04-2026");
    CentralizedGSTService::markGSTRFiled("org-2", "GSTR1", "01-04-2026");
    const RowList may = storedReturn("org-1", "01.05.2026");
    const RowList other = storedReturn("org-2", "01-04-2026");
    ASSERT_EQ(may.size(), 2);
    ASSERT_EQ(other.size(), 6);

    // Run twice on purpose: entries must still number six, and org-1 must hold one summary for
    // April and one for May rather than one per run.
    CentralizedGSTService::generateGSTREntries("org-1", "01-04-2026");
    CentralizedGSTService::generateGSTREntries("org-1", "01-04-2026");

    EXPECT_EQ(storedReturn("org-1", "01-04-2026").size(), 6);
    EXPECT_EQ(storedReturn("org-1", "01.05.2026"), may);
    EXPECT_EQ(storedReturn("org-2", "01-04-2026"), other);
    EXPECT_EQ(db().from("gstr3b_summary").select("*").eq("organization_id", "org-1").count(), 2);

    int filed = 0;
    for (const Row &row : other)
        filed += row.value("filing_status").toString() == "FILED";
    EXPECT_EQ(filed, 2); // the GSTR1 rows only
    const Row exported = CentralizedGSTService::exportGSTRData("org-2", "GSTR1", "01-04-2026");
    EXPECT_EQ(exported.value("total_entries").toInt(), 2);
    EXPECT_EQ(exported.value("entries").toList().size(), 2);
}

TEST_F(GstReturns, AFailureMidWayLeavesThePeriodAsItWasAndReachesTheCaller)
{
    CentralizedGSTService::generateGSTREntries("org-1", "01-04-2026");
    const RowList before = storedReturn("org-1", "01-04-2026");
    // Changing the tax from 90 to 150 makes a fresh return differ from the stored one. Without it,
    // rows rewritten before the failure could look the same as the old ones and the comparison
    // would prove nothing.
    db().from("sales").update(Row {{"cgst_amount", 150}}).eq("id", saleA).execute();

    // Refusing the summary insert makes generation fail at that write, so the old entries and the
    // old summary must both survive.
    refuse("gstr3b_summary", "INSERT");
    EXPECT_THROW(CentralizedGSTService::generateGSTREntries("org-1", "01-04-2026"), std::exception);
    allowAll();
    EXPECT_EQ(storedReturn("org-1", "01-04-2026"), before);
    EXPECT_EQ(db().from("gstr3b_summary").select("*").count(), 1);
}

TEST_F(GstReturns, RefusesAnEmptyOrganizationAnUnknownPeriodAndASignedOutCaller)
{
    struct Case
    {
        const char *label;
        QString organization;
        QString period;
    };
    // The last case has the right shape but an impossible month, so checking the pattern alone
    // would not reject it.
    const Case cases[] = {
        {"empty organization", "", "01-04-2026"},
        {"blank organization", "  ", "01-04-2026"},
        {"no period", "org-1", ""},
        {"not a month", "org-1", "April"},
        {"month 13", "org-1", "01.13.2026"},
    };
    for (const Case &c : cases)
        EXPECT_THROW(CentralizedGSTService::generateGSTREntries(c.organization, c.period),
            std::invalid_argument)
            << c.label;
    signOut();
    // Bad arguments raise invalid_argument, which is a logic_error and not a runtime_error, so
    // callers can tell the two failures apart. Reading while signed out returns an empty list
    // instead of throwing.
    EXPECT_THROW(
        CentralizedGSTService::generateGSTREntries("org-1", "01-04-2026"), std::runtime_error);
    EXPECT_TRUE(CentralizedGSTService::getGSTRData("org-1", "GSTR1", "01-04-2026").isEmpty());
}

TEST_F(GstReturns, RatesAndTaxAccounts)
{
    // The three calls spell the name key differently, and all must come back as "name". The second
    // also gives two conflicting percentages, where rate (18) must win over ratePercentage (12).
    CentralizedGSTService::addGstRate(Row {{"name", "GST 5%"}, {"rate", 5}});
    CentralizedGSTService::addGstRate(
        Row {{"rate_name", "GST 18%"}, {"rate", 18}, {"ratePercentage", 12}});
    CentralizedGSTService::addGstRate(
        Row {{"rateName", "GST 12%"}, {"ratePercentage", 12}, {"is_default", true}});
    const RowList rates = CentralizedGSTService::getGstRates();
    ASSERT_EQ(rates.size(), 3);
    QStringList names;
    for (const Row &rate : rates)
        names.append(rate.value("name").toString());
    // The order is by text, not by percentage: "GST 12%" and "GST 18%" precede "GST 5%" because
    // '1' sorts before '5'.
    EXPECT_EQ(names, QStringList({"GST 12%", "GST 18%", "GST 5%"}));
    EXPECT_DOUBLE_EQ(rates.at(1).value("rate").toDouble(), 18.0);
    EXPECT_TRUE(rates.at(0).value("isDefault").toBool());
    EXPECT_FALSE(rates.at(1).value("isDefault").toBool());
    const RowList stored
        = db().from("gst_rates").select("*").order("id", cloud::Order::Asc).execute();
    // Stored rows are in insertion order, so index 2 is the 12% rate and index 0 the 5% one,
    // unlike the name-ordered list above.
    EXPECT_EQ(stored.at(2).value("is_default").toInt(), 1);
    EXPECT_EQ(stored.at(0).value("hsn_code").toString(), "");
    EXPECT_EQ(stored.at(0).value("account_type").toString(), "GST");

    QStringList accounts;
    for (const Row &account : CentralizedGSTService::getGSTAccounts())
        accounts.append(account.value("account_name").toString());
    // Compared without sorting, so the order is part of the check: SGST comes first although CGST
    // was inserted first.
    EXPECT_EQ(accounts, QStringList({"Output SGST", "Output CGST"}));

    // "Sale" with a capital checks that the side is matched case-sensitively; only "sale" and
    // "both" may come back.
    for (const char *side : {"sale", "both", "purchase", "Sale"})
        db().from("gst_rates")
            .insert(Row {{"rate_name", QString::fromLatin1(side)}, {"gst_type", side}})
            .execute();
    QStringList saleSide;
    for (const Row &rate : CentralizedGSTService::getSaleGstRates())
        saleSide.append(rate.value("rate_name").toString());
    saleSide.sort();
    EXPECT_EQ(saleSide, QStringList({"both", "sale"}));

    signOut();
    // Signed out, the three getters give empty lists while adding a rate throws, so a lost write
    // cannot pass unnoticed.
    EXPECT_TRUE(CentralizedGSTService::getSaleGstRates().isEmpty());
    EXPECT_TRUE(CentralizedGSTService::getGstRates().isEmpty());
    EXPECT_TRUE(CentralizedGSTService::getGSTAccounts().isEmpty());
    EXPECT_THROW(CentralizedGSTService::addGstRate(Row {{"rate", 5}}), std::runtime_error);
}

} // namespace
} // namespace torvane
