/*
 * Checks the extra charge rows of a sales bill: how percentage and amount follow each other, how
 * the label sets the sign, what the totals add up, and which GST rows the two states call for.
 * SalesSundryForm supplies a form state with a known items total, the base for the percentages.
 * The rules find a row by its index and change it in place, so the tests read the result back from
 * the same state. Amounts are stored with their sign, which lets the totals be plain sums.
 */
#include "ui/sales/sales_bill_sundry_rules.h"

#include "core/number_text.h"
#include "ui/sales/sales_form_state.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A form whose one item row comes to `itemsTotal`, with a freight charge and a discount.
struct SalesSundryForm
{
    explicit SalesSundryForm(double itemsTotal)
    {
        // One unit priced at the whole total, so quantity times price equals the amount.
        state.saleItems = {std::make_shared<SaleItem>(1, "Soap", 1, "PCS", itemsTotal, itemsTotal)};
        // Cleared so that the first row a test adds has index 0, the index passed to the rules.
        state.billSundryItems.clear();
        // Freight adds to the bill and Discount takes from it. Tax accounts are listed apart
        // because a typed minus sign is kept for them, as the CGST Output case below shows.
        state.billSundryPositivity = {{"Freight", true}, {"Discount", false}};
        state.taxAccounts = {"CGST Output", "SGST Output", "IGST Output"};
    }
    // The reference points into a row owned by the list, so it is good only while that row stays
    // there. Serial numbers start at 1, from the list size before the append.
    BillSundryItem &add(const QString &label, double percent = 0, double amount = 0)
    {
        state.billSundryItems.append(std::make_shared<BillSundryItem>(
            label, percent, amount, int(state.billSundryItems.size()) + 1));
        return *state.billSundryItems.last();
    }
    // Reads the text boxes instead of the stored numbers, so a row such as "Discount 0.0 -80.00"
    // also checks the decimals shown.
    QStringList rows() const
    {
        QStringList out;
        for (const auto &row : state.billSundryItems)
            out << row->label + " " + row->percentController.text() + " "
                    + row->amountController.text();
        return out;
    }
    SalesFormState state;
};

// An enabled Output account, the kind that can be chosen for a GST row of its nature.
Row salesOutputAccount(const QString &name, const QString &nature)
{
    return {{"account_name", name}, {"gst_nature", nature}, {"gst_type", "Output"},
        {"is_enabled", true}};
}

TEST(SalesBillSundryRules, PercentageAndAmountFollowTheItemsTotalBySign)
{
    struct Case
    {
        const char *label;
        const char *percentTyped; // else the amount is typed
        const char *amountTyped;
        // The box typed in keeps the user's text and the other one is rewritten: 200 typed for a
        // Discount stays "200" while the percentage turns to "-20.00" and the stored amount to
        // -200. The exception is a capped amount, where both boxes are rewritten.
        const char *percentBox, *amountBox;
        double amount;
        const char *warning;
    };
    // With items of 1000, 5 percent of Freight is 50. A Discount of 1500 is cut to the items total
    // and warns, but Freight of 2500 passes as 250 percent. A minus typed for Freight is dropped,
    // so -50 is stored as 50.
    const Case cases[] = {
        {"Freight", "5", nullptr, "5", "50.00", 50, nullptr},
        {"Discount", "10", nullptr, "10", "-100.00", -100, nullptr},
        {"Discount", nullptr, "200", "-20.00", "200", -200, nullptr},
        {"Discount", nullptr, "1500", "-100.00", "-1000.00", -1000,
            "Amount cannot exceed total item amount of ₹1000.00"},
        {"Freight", nullptr, "-50", "5.00", "-50", 50, nullptr},
        {"Freight", nullptr, "2500", "250.00", "2500", 2500, nullptr},
        {"CGST Output", nullptr, "-30", "-3.00", "-30", -30, nullptr},
    };
    for (const Case &c : cases) {
        SalesSundryForm form(1000);
        BillSundryItem &row = form.add(c.label);
        std::optional<QString> warning;
        if (c.percentTyped) {
            // The box is filled before the rule runs, as it would be after typing, so the test can
            // tell whether the rule leaves that text alone.
            row.percentController.setText(c.percentTyped);
            form.state.billSundryRules().applyPercentageText(0, c.percentTyped);
        } else {
            row.amountController.setText(c.amountTyped);
            warning = form.state.billSundryRules().applyAmountText(0, c.amountTyped);
        }
        EXPECT_EQ(row.percentController.text(), c.percentBox) << c.label;
        EXPECT_EQ(row.amountController.text(), c.amountBox) << c.label;
        EXPECT_DOUBLE_EQ(row.amount, c.amount) << c.label;
        EXPECT_EQ(warning.value_or(QString()), c.warning ? c.warning : "") << c.label;
    }
    SalesSundryForm form(1000);
    EXPECT_EQ(BillSundryRows::valueType(
                  form.state.billSundryPositivity, form.state.taxAccounts, "Discount"),
        "Negative");
    // A label found in neither list counts as positive, while an empty label has no type at all.
    EXPECT_EQ(BillSundryRows::valueType(
                  form.state.billSundryPositivity, form.state.taxAccounts, "Unknown"),
        "Positive");
    EXPECT_EQ(
        BillSundryRows::valueType(form.state.billSundryPositivity, form.state.taxAccounts, ""), "");
}

TEST(SalesBillSundryRules, AnAmountTypedOverNoItemsKeepsThePercentage)
{
    SalesSundryForm form(0);
    form.add("Freight", 7);
    // With an items total of 0 no percentage can be worked out from 40, so the 7 stays and the
    // amount is taken from it again. The typed 40 is not stored.
    form.state.billSundryRules().applyAmountText(0, "40");
    EXPECT_DOUBLE_EQ(form.state.billSundryItems.first()->percent, 7);
    EXPECT_DOUBLE_EQ(form.state.billSundryItems.first()->amount, 0); // 7 % of nothing
}

TEST(SalesBillSundryRules, AChosenLabelTurnsTheAmountToItsSign)
{
    SalesSundryForm form(1000);
    // A row without a label holds 80 as it is; the sign is settled when a label is chosen.
    form.add("", 0, 80);
    form.state.billSundryRules().chooseLabel(0, "Discount");
    EXPECT_EQ(form.rows(), QStringList {"Discount 0.0 -80.00"});
    // Packing is not in the sign map and so counts as positive, which turns -80 back to 80. The
    // size of the amount survives both changes.
    form.state.billSundryRules().chooseLabel(0, "Packing");
    EXPECT_EQ(form.rows(), QStringList {"Packing 0.0 80.00"});
}

TEST(SalesBillSundryRules, TotalsAddEveryRowAsStored)
{
    SalesSundryForm form(1000);
    // The sundry total is 50 - 100 + 90 + 90 = 130, and the grand total 1000 + 130 = 1130. The
    // discount needs no special treatment because it is already negative.
    form.add("Freight", 5, 50);
    form.add("Discount", -10, -100);
    form.add("CGST Output", 9, 90);
    form.add("SGST Output", 9, 90);
    EXPECT_EQ(NumberText::rupees(form.state.itemsTotal().toDouble()), "₹1000.00");
    EXPECT_EQ(NumberText::rupees(form.state.billSundryTotal().toDouble()), "₹130.00");
    EXPECT_EQ(NumberText::rupees(form.state.grandTotal().toDouble()), "₹1130.00");

    // Three rows of 33.335 are stored as 33.34 each, so the total is 100.02, not 100.01.
    SalesSundryForm rounded(0);
    rounded.state.saleItems.clear();
    for (int i = 0; i < 3; ++i)
        rounded.state.saleItems.append(
            std::make_shared<SaleItem>(i + 1, "Nut", 1, "", 33.335, 33.335));
    EXPECT_EQ(rounded.state.itemsTotal(), Money::fromPaise(10002));
}

TEST(SalesBillSundryRules, GstRowsFollowTheStatesOfOrganizationAndParty)
{
    // The disabled CGST account and the Input IGST account stand ahead of the right ones, so a
    // search by nature alone would pick the wrong account.
    const RowList accounts = {{{"account_name", "CGST Old"}, {"gst_nature", "CGST"},
                                  {"gst_type", "Output"}, {"is_enabled", false}},
        {{"account_name", "IGST Input"}, {"gst_nature", "IGST"}, {"gst_type", "Input"},
            {"is_enabled", true}},
        salesOutputAccount("IGST Payable", "IGST"), salesOutputAccount("CGST Payable", "CGST"),
        salesOutputAccount("SGST Payable", "SGST")};
    struct Case
    {
        Row organization;
        const char *partyState, *partyGstin, *nature;
        RowList accounts;
        QStringList rows;
    };
    // Tax is taken on items plus freight, 1000 + 50 = 1050: 18 percent is 189 as one IGST row
    // between different states, or 94.50 twice within one state. A missing state is read from the
    // first two digits of the GSTIN, 27 for Maharashtra and 24 for Gujarat. An unknown
    // organization state counts as the same state, and an empty account list falls back to the
    // standard names.
    const Case cases[] = {
        {{{"state", "Maharashtra"}}, " gujarat ", "", "GST SALE (18%)", accounts,
            {"Freight 5.0 50.00", "IGST Payable 18.0 189.00"}},
        {{{"state", "Maharashtra"}}, "MAHARASHTRA", "", "GST SALE (18%)", accounts,
            {"Freight 5.0 50.00", "CGST Payable 9.0 94.50", "SGST Payable 9.0 94.50"}},
        {{{"gstinNumber", "27AAPFU0939F1ZV"}}, "Maharashtra", "", "GST SALE (18%)", accounts,
            {"Freight 5.0 50.00", "CGST Payable 9.0 94.50", "SGST Payable 9.0 94.50"}},
        {{{"state", "Maharashtra"}}, "", "24AAPFU0939F1ZV", "GST SALE 18%", accounts,
            {"Freight 5.0 50.00", "IGST Payable 18.0 189.00"}},
        {{}, "Gujarat", "", "GST SALE (5%)", accounts,
            {"Freight 5.0 50.00", "CGST Payable 2.5 26.25", "SGST Payable 2.5 26.25"}},
        {{{"state", "Goa"}}, "Goa", "", "GST SALE (12%)", {},
            {"Freight 5.0 50.00", "CGST Output 6.0 63.00", "SGST Output 6.0 63.00"}},
        {{{"state", "Goa"}}, "Goa", "", "L/GST-Exempt", accounts, {"Freight 5.0 50.00"}},
    };
    for (const Case &c : cases) {
        SalesSundryForm form(1000);
        form.add("Freight", 5, 50);
        // These two old tax rows must go, whatever their case, and must not count in the base
        // either: with them it would be 1200 instead of 1050. Freight stays in its place.
        form.add("CGST Payable", 14, 140);
        form.add("igst adjustment", 0, 10);
        form.state.partyState = c.partyState;
        form.state.selectedPartyDetails = {{"gstin", QString::fromLatin1(c.partyGstin)}};
        SalesBillSundryRules::rebuildGstRows(form.state, c.organization, c.nature, c.accounts);
        EXPECT_EQ(form.rows(), c.rows) << c.nature << " " << c.partyState;
    }
}

TEST(SalesBillSundryRules, RatesComeFromTheFirstPercentageOfTheNature)
{
    struct Case
    {
        const char *nature;
        double rate;
    };
    // The number must touch the percent sign, so "18 %" gives 0, and of two percentages the first
    // wins. A rate of 0 means that no tax rows are added, as in the exempt case above.
    const Case cases[] = {{"GST SALE (18%)", 18}, {"GST SALE 12.5% and 5%", 12.5},
        {"L/GST-Exempt", 0}, {"Exempt", 0}, {"18 %", 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SalesBillSundryRules::extractGstRate(c.nature), c.rate) << c.nature;
}

} // namespace
} // namespace torvane
