/*
 * Checks how a scanned code is turned into a product. ProductLookup::find first searches the
 * loaded entries, by payload or by name, and a code that matches none of them can still yield a
 * product if it is itself a readable payload. The remaining tests cover the number shown for a QR
 * code and the length that separates a barcode from a QR code.
 */
#include "services/scanner/product_lookup.h"

#include "services/stock/product_qr_payload.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Goes through entryFromRow so that the entries have the keys find returns. The sale price is null
// on purpose: it has to read back as 0.
Row lookupEntry(const char *name, const char *qrCode, double mrp = 10)
{
    return ProductLookup::entryFromRow(Row {{"id", 7}, {"product_name", name}, {"price", mrp},
        {"sale_price", QVariant()}, {"unit", "Kg"}, {"qr_code", qrCode}});
}

TEST(ProductLookup, MatchesTheFirstEntryWhosePayloadEqualsOrWhoseNameHoldsTheCode)
{
    // Sugar's payload is TEA while an earlier name contains "Tea", so one code fits two entries
    // and the list order has to decide.
    const RowList entries {lookupEntry("Green Tea Leaves", ""), lookupEntry("Sugar", "TEA"),
        lookupEntry("Rice", "PRODUCT:Rice|PRICE:50.0|ID:1")};
    const struct
    {
        const char *code;
        const char *name; // nullptr: no match
    } cases[] = {
        {"TEA", "Green Tea Leaves"}, // the earlier name wins over the later equal payload
        {"tea leaves", "Green Tea Leaves"},
        {"PRODUCT:Rice|PRICE:50.0|ID:1", "Rice"},
        {"sug", "Sugar"},
        {"Salt", nullptr},
    };
    for (const auto &c : cases) {
        const auto found = ProductLookup::find(entries, c.code);
        if (!c.name) {
            EXPECT_FALSE(found) << c.code;
            continue;
        }
        ASSERT_TRUE(found) << c.code;
        EXPECT_EQ(found->value("name").toString(), c.name);
        // The barcode is the code that was looked up, whichever way the entry matched; the entry's
        // stored payload stays under qr_code.
        EXPECT_EQ(found->value("barcode").toString(), c.code);
    }
    const Row rice = *ProductLookup::find(entries, "Rice");
    EXPECT_EQ(rice.value("unit").toString(), "Kg");
    EXPECT_EQ(rice.value("qr_code").toString(), "PRODUCT:Rice|PRICE:50.0|ID:1");
    EXPECT_DOUBLE_EQ(rice.value("onSalePrice").toDouble(), 0.0);
}

TEST(ProductLookup, ReadsPayloadsOfProductsThatAreNotLoaded)
{
    // The name contains the payload's own separators. toText has to escape them, or reading the
    // text back would give the name Tea and the price 0 instead of the full name and 120.
    const QString forged
        = ProductQrPayload {"Tea|PRICE:0", "", 120, 5}.toText(ProductQrPayload::Form::Scanner);
    // A product needs a PRODUCT field followed by at least one more field, even a meaningless one.
    // A price that is not a finite number becomes 0 without rejecting the product. In the entry
    // with backslashes the separators are escaped, so the whole text is a single field and gives
    // no product.
    const struct
    {
        QString code;
        const char *name; // nullptr: no product
        double price;
    } cases[] = {
        {"PRODUCT:Tea|PRICE:120.0|ID:1700000000000", "Tea", 120},
        {"PRODUCT:Soap|HSN:3401|PRICE:99.5|ID:1700000000000", "Soap", 99.5},
        {"PRODUCT:Tea|PRICE:cheap", "Tea", 0},
        {"PRODUCT:Tea|PRICE:nan", "Tea", 0},
        {"PRODUCT:Tea|PRICE:-inf|ID:1", "Tea", 0},
        {"PRODUCT:Tea|junk", "Tea", 0},
        {forged, "Tea|PRICE:0", 120},
        {"PRODUCT:Tea", nullptr, 0},
        {"PRODUCT:Tea\\|PRICE\\:5", nullptr, 0},
        {"PRICE:5|ID:1", nullptr, 0},
    };
    for (const auto &c : cases) {
        // With no entries loaded, a result can come only from the payload text.
        const auto found = ProductLookup::find({}, c.code);
        if (!c.name) {
            EXPECT_FALSE(found) << qPrintable(c.code);
            continue;
        }
        ASSERT_TRUE(found) << qPrintable(c.code);
        EXPECT_EQ(found->value("name").toString(), c.name);
        EXPECT_DOUBLE_EQ(found->value("onMrpPrice").toDouble(), c.price);
        EXPECT_EQ(found->value("category").toString(), "Scanned Product");
        EXPECT_EQ(found->value("unit").toString(), "Pcs");
        // The HSN code in the Soap payload is not carried over: hsnCode is empty for it too.
        EXPECT_EQ(found->value("hsnCode").toString(), "");
        EXPECT_EQ(found->value("qr_code").toString(), c.code);
        EXPECT_FALSE(found->contains("hsn_code"));
    }
}

// The number comes from the payload's ID field, and the second argument is used when there is
// none. An escaped ID inside the product name does not count, so the third code gives 42 and not
// 3.
TEST(ProductLookup, NumbersAQrCodeByItsPayloadId)
{
    EXPECT_EQ(
        ProductLookup::qrNumber("PRODUCT:Tea|PRICE:1.0|ID:1700000000000", 9), "QR-1700000000000");
    EXPECT_EQ(ProductLookup::qrNumber("PRODUCT:Tea|HSN:09|PRICE:1.0|ID:42", 9), "QR-42");
    EXPECT_EQ(ProductLookup::qrNumber("PRODUCT:A\\|ID\\:3|PRICE:1.0|ID:42", 9), "QR-42");
    EXPECT_EQ(ProductLookup::qrNumber("8901234567890", 9), "QR-9");
}

// The limit is exact: 20 characters are still a barcode, 21 are a QR code.
TEST(ProductLookup, TypesCodesOfMoreThanTwentyCharactersAsQr)
{
    EXPECT_EQ(ProductLookup::codeType(QString(20, 'x')), "Barcode");
    EXPECT_EQ(ProductLookup::codeType(QString(21, 'x')), "QR");
}

} // namespace
} // namespace torvane
