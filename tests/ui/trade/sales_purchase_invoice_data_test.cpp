/*
 * Checks the functions that turn an invoice map into what a panel shows: whether it is a purchase,
 * its sundry sum and total, its date text and its list of labelled fields. They are called
 * directly on small hand-made maps, with no widget or database involved. The maps vary in key
 * names and value types, because the same figure may arrive as a number, as text or under another
 * key.
 */
#include "ui/trade/sales_purchase_invoice_data.h"

#include "core/number_text.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using PanelData = SalesPurchaseInvoiceData;

TEST(SalesPurchaseInvoiceData, TellsAPurchaseByItsKeysAndWorksOutItsFigures)
{
    EXPECT_FALSE(
        PanelData::isPurchase({{"voucher_number", "S-1"}, {"sale_items", QVariantList()}}));
    // The presence of the key decides, since the value here is a null QVariant.
    for (const char *key : {"purchase_items", "items", "party"})
        EXPECT_TRUE(PanelData::isPurchase({{key, QVariant()}})) << key;

    struct Case
    {
        Row data;
        bool purchase;
        const char *sundries, *total;
    };
    const QVariantList nineHundred {QVariantMap {{"amount", 900}}};
    // A purchase takes its stored total_amount of 1000, while a sale with the same map is worked
    // out from its items as 900. The discount may be text: "10" gives 890, and "ten" counts as
    // nothing. Sundries are added with their sign when they are maps, so −50 gives 850.
    const Case cases[] = {
        {{{"items", nineHundred}, {"total_amount", 1000}}, true, "₹0.00", "₹1000.00"},
        {{{"items", nineHundred}, {"total_amount", 1000}}, false, "₹0.00", "₹900.00"},
        {{{"sale_items", nineHundred}, {"discount", "10"}}, false, "₹0.00", "₹890.00"},
        {{{"sale_items", nineHundred}, {"discount", "ten"}}, false, "₹0.00", "₹900.00"},
        {{{"sale_items", nineHundred},
             {"bill_sundry_items", QVariantList {QVariantMap {{"amount", -50}}}}},
            false, "₹-50.00", "₹850.00"},
        {{{"sale_items", nineHundred},
             {"billSundryItems", QVariantList {QString("amount: 150.5"), QString("amount: -20")}}},
            false, "₹150.50", "₹1050.50"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NumberText::rupees(PanelData::billSundryAmount(c.data).toDouble()), c.sundries);
        EXPECT_EQ(
            NumberText::rupees(PanelData::totalAmount(c.data, c.purchase).toDouble()), c.total);
    }
    EXPECT_EQ(PanelData::formatDate("2025-04-05"), "05 Apr 2025");
    EXPECT_EQ(PanelData::formatDate("2025-04-05T10:20:00"), "05 Apr 2025");
    // Text that is not an ISO date comes back unchanged.
    EXPECT_EQ(PanelData::formatDate("05/04/2025"), "05/04/2025");
    EXPECT_EQ(PanelData::formatDate(QVariant()), "N/A");
}

TEST(SalesPurchaseInvoiceData, ListsTheInvoiceFieldsThatHoldValues)
{
    const auto labels = [](const Row &data) {
        QStringList out;
        for (const auto &[label, value] : PanelData::voucherFields(data, false))
            out << label + "=" + value;
        return out;
    };
    // The empty reference is left out, but an empty payment status still gets its line.
    EXPECT_EQ(
        labels({{"voucher_number", "S-1"}, {"voucher_date", "2025-04-05"}, {"account", "Acme"},
            {"reference", ""}, {"payment_status", ""}, {"notes", "Rush"}}),
        QStringList({"Voucher No=S-1", "Date=05 Apr 2025", "Customer=Acme",
            "Payment Status=", "Notes=Rush"}));
    // Number, date and customer are listed even for an empty map, with N/A as their value.
    EXPECT_EQ(labels({}), QStringList({"Voucher No=N/A", "Date=N/A", "Customer=N/A"}));
}

} // namespace
} // namespace torvane
