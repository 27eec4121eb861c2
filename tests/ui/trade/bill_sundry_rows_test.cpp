/*
 * Runs a table of bills through BillSundryRows and checks the CGST and SGST amounts that each one
 * ends with. Each case builds its rows, hands them over with the items' total, calls
 * recalculateAll() and then performs its own entry step. The results are read back from the test's
 * own list, which works because it holds shared pointers to the row objects being changed.
 */
#include "ui/trade/bill_sundry_rows.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

// The GST rows of a bill are worked out on its items with its charges and discounts, however
// these were entered and wherever the GST rows stand among them; a round-off takes no part.
TEST(BillSundryRows, GstRowsAreWorkedOutOnTheItemsWithTheChargesAndDiscounts)
{
    const QHash<QString, bool> positivity {{"Freight", true}, {"Discount", false}};
    const QStringList taxAccounts {"CGST Output", "SGST Output"};
    using Step = std::function<void(BillSundryRows &)>;
    struct Case
    {
        const char *what;
        QStringList labels; // the rows, in order
        Step enter;
        const char *cgst;
        const char *sgst;
    };
    // 12,453.25 + 250 − 100 = 12,603.25, and 9 percent of that is 1,134.29.
    const Step typedAmounts = [](BillSundryRows &rows) {
        rows.applyAmountText(0, "250");
        rows.applyAmountText(1, "100");
    };
    const Case cases[] = {
        {"amounts typed", {"Freight", "Discount", "CGST Output", "SGST Output"}, typedAmounts,
            "1134.29", "1134.29"},
        {"GST rows first", {"CGST Output", "SGST Output", "Freight", "Discount"},
            [](BillSundryRows &rows) {
                rows.applyAmountText(2, "250");
                rows.applyAmountText(3, "100");
            },
            "1134.29", "1134.29"},
        // 12,453.25 + 498.13 − 996.26
        {"percentages typed", {"Freight", "Discount", "CGST Output", "SGST Output"},
            [](BillSundryRows &rows) {
                rows.applyPercentageText(0, "4");
                // The 8 percent is taken of the items' 12,453.25, not of the total after freight.
                // The sum is 11,955.12, and 9 percent of it is 1,075.96.
                rows.applyPercentageText(1, "8");
            },
            "1075.96", "1075.96"},
        {"a round-off beside them",
            {"Freight", "Discount", "CGST Output", "SGST Output", "Round Off"},
            [typedAmounts](BillSundryRows &rows) {
                typedAmounts(rows);
                // Counting the 0.42 would raise each tax to 1,134.33, so the expected figure shows
                // that it stays out.
                rows.applyAmountText(4, "0.42");
            },
            "1134.29", "1134.29"},
        {"a charge named after it was typed", {"", "Discount", "CGST Output", "SGST Output"},
            [typedAmounts](BillSundryRows &rows) {
                typedAmounts(rows);
                // The 250 was typed while the row had no name. Naming it a discount makes it a
                // deduction: 12,453.25 − 250 − 100 = 12,103.25, which gives 1,089.29.
                rows.chooseLabel(0, "Discount");
            },
            "1089.29", "1089.29"},
        {"no charges", {"CGST Output", "SGST Output"}, [](BillSundryRows &) {}, "1120.79",
            "1120.79"},
    };
    for (const Case &c : cases) {
        BillSundryRows::List list;
        for (const QString &label : c.labels) {
            const bool gst = label.contains("GST");
            list.append(std::make_shared<BillSundryItem>(label, gst ? 9.0 : 0.0, 0.0, 1));
        }
        BillSundryRows rows(list, Money::fromPaise(1245325), positivity, taxAccounts);
        // The case without charges enters nothing, so its 1,120.79 comes from this call alone.
        rows.recalculateAll();
        c.enter(rows);
        const auto shown = [&](const char *label) {
            for (const auto &row : list)
                if (row->label == QLatin1String(label))
                    return row->amountController.text();
            return QString();
        };
        EXPECT_EQ(shown("CGST Output"), c.cgst) << c.what;
        EXPECT_EQ(shown("SGST Output"), c.sgst) << c.what;
    }
}

} // namespace
} // namespace torvane
