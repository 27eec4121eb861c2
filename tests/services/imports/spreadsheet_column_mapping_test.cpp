/*
 * Checks how import field labels are tied to the column headers of a spreadsheet. One mapping
 * object holds the header chosen for a field; autoMap fills it from a header list, update sets or
 * clears one field by hand, and column, isAlreadyMapped and sampleValue read it back. Several
 * labels can share one slot, so a change made under one label shows under the other.
 */
#include "services/imports/spreadsheet_column_mapping.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The order of the rules decides ties. "Customer Phone" goes to Account Name while that field is
// free, but to Phone Number when "Party" earlier in the list has already taken Account Name.
TEST(SpreadsheetColumnMapping, AutoMapsHeadersByKeywordFirstRuleAndFirstColumnWinning)
{
    struct Case
    {
        const char *label;
        QStringList headers;
        QList<QPair<QString, QString>> mapped; // field label -> header
    };
    const Case cases[] = {
        {"date before invoice", {"Invoice Date", "Invoice No"},
            {{"Date", "Invoice Date"}, {"Voucher Number", "Invoice No"}}},
        {"customer phone to account name first", {"Customer Phone", "Mobile"},
            {{"Account Name", "Customer Phone"}, {"Phone Number", "Mobile"}}},
        {"customer phone to phone once account is taken", {"Party", "Customer Phone"},
            {{"Account Name", "Party"}, {"Phone Number", "Customer Phone"}}},
        {"tax rate to sale price", {"Tax Rate"}, {{"Sale Price", "Tax Rate"}}},
        {"item type to product name", {"Item Type"}, {{"Product Name", "Item Type"}}},
        {"e-mail inside a word", {"E-Mail ID"}, {{"Email", "E-Mail ID"}}},
        {"second account header unmapped", {"Account Name", "Account Group"},
            {{"Account Name", "Account Name"}}},
        {"Devanagari and GSTIN unmapped", {"ग्राहक", "GSTIN"}, {}},
        {"address line 1 and address one slot", {"Address"},
            {{"Address", "Address"}, {"Address Line 1", "Address"}}},
    };
    for (const Case &c : cases) {
        SpreadsheetColumnMapping mapping;
        mapping.autoMap(c.headers);
        // Counting the filled fields catches a header mapped where the case lists nothing, which
        // the comparisons of the listed fields below would miss.
        int filled = 0;
        for (const char *field : {"Account Name", "Phone Number", "Email", "Address",
                 "Product Name", "Category", "Sale Price", "Purchase Price", "Party Name",
                 "Voucher Number", "Date", "Amount", "GSTIN"})
            filled += mapping.column(QString::fromUtf8(field)).has_value();
        int expected = 0;
        for (const auto &[field, header] : c.mapped) {
            EXPECT_EQ(mapping.column(field), header) << c.label << " " << field.toStdString();
            expected += field != u"Address Line 1";
        }
        EXPECT_EQ(filled, expected) << c.label;
    }
}

// A second autoMap starts its own fields afresh: Date, set from "Invoice Date" by the first call,
// is empty after the second, which finds just a voucher number. Labels it does not manage, such as
// Item Name and GSTIN, keep what update gave them.
TEST(SpreadsheetColumnMapping, AutoMapKeepsTheSixteenOtherSlotsAndClearsItsOwn)
{
    SpreadsheetColumnMapping mapping;
    mapping.update("Item Name", QString("Goods"));
    mapping.update("GSTIN", QString("GST No"));
    mapping.update("Party Name", QString("Buyer"));
    mapping.autoMap({"Invoice Date"});
    mapping.autoMap({"Bill No"});
    EXPECT_EQ(mapping.column("Item Name"), "Goods");
    EXPECT_EQ(mapping.column("GSTIN"), "GST No");
    EXPECT_EQ(mapping.column("Party Name"), std::nullopt);
    EXPECT_EQ(mapping.column("Date"), std::nullopt);
    EXPECT_EQ(mapping.column("Voucher Number"), "Bill No");
}

TEST(SpreadsheetColumnMapping, CountsAColumnTakenUnderAnyImportType)
{
    SpreadsheetColumnMapping mapping;
    mapping.update("Rate", QString("Price"));
    EXPECT_TRUE(mapping.isAlreadyMapped("Price", "Sale Price"));
    // The field being edited is left out of the check, so its own current header does not count as
    // taken.
    EXPECT_FALSE(mapping.isAlreadyMapped("Price", "Rate"));
    mapping.update("Address Line 1", QString("Street"));
    EXPECT_EQ(mapping.column("Address"), "Street");
    EXPECT_FALSE(mapping.isAlreadyMapped("Street", "Address"));
    mapping.update("Rate", std::nullopt);
    EXPECT_FALSE(mapping.isAlreadyMapped("Price", "Sale Price"));
    // An unknown label is ignored, so "Price" does not become taken by it.
    mapping.update("No Such Field", QString("Price"));
    EXPECT_FALSE(mapping.isAlreadyMapped("Price", "Sale Price"));
}

// No mapping gives nullopt, while a mapped field with nothing to show gives an empty string,
// whether its header is missing from the list or there are no rows.
TEST(SpreadsheetColumnMapping, SampleValueComesFromTheFirstRowUnderTheFirstEqualHeader)
{
    SpreadsheetColumnMapping mapping;
    const QStringList headers {"Name", "Phone", "Name"};
    const QList<QStringList> rows {{"Asha", "98200"}, {"Ravi", "98300"}};
    EXPECT_EQ(mapping.sampleValue("Account Name", headers, rows), std::nullopt);
    mapping.update("Account Name", QString("Name"));
    EXPECT_EQ(mapping.sampleValue("Account Name", headers, rows), "Asha");
    mapping.update("Email", QString("Missing"));
    EXPECT_EQ(mapping.sampleValue("Email", headers, rows), "");
    EXPECT_EQ(mapping.sampleValue("Account Name", headers, {}), "");
}

} // namespace
} // namespace torvane
