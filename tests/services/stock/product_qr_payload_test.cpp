/*
 * Checks the text form of a product's QR code in both directions: toText writes labelled fields
 * and parse reads them back or refuses the text. The separators, and the backslash that escapes
 * them, may occur in a name or HSN code and must survive the round trip.
 */
#include "services/stock/product_qr_payload.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductQrPayload, WritesThePlainFormAndEscapesSeparatorsInValues)
{
    // In the last name the closing backslash is doubled, so the bar after it still ends the field
    // instead of being read as an escaped bar.
    const struct
    {
        QString name, hsn;
        double price;
        QString text;
    } cases[] = {
        {"Steel Rod", "7214", 250, "PRODUCT:Steel Rod|HSN:7214|PRICE:250.0|ID:1700000000000"},
        {"Soap", "", 99.5, "PRODUCT:Soap|HSN:|PRICE:99.5|ID:1700000000000"},
        {"Rod|PRICE:0", "72:14", 10,
            "PRODUCT:Rod\\|PRICE\\:0|HSN:72\\:14|PRICE:10.0|ID:1700000000000"},
        {"C:\\tmp\\", "", 0, "PRODUCT:C\\:\\\\tmp\\\\|HSN:|PRICE:0.0|ID:1700000000000"},
    };
    for (const auto &c : cases) {
        const ProductQrPayload payload {c.name, c.hsn, c.price, 1700000000000};
        EXPECT_EQ(payload.toText(), c.text);
        const auto back = ProductQrPayload::parse(c.text);
        ASSERT_TRUE(back) << qPrintable(c.text);
        EXPECT_EQ(back->name, c.name);
        EXPECT_EQ(back->hsnCode, c.hsn);
        EXPECT_DOUBLE_EQ(back->price, c.price);
        EXPECT_EQ(back->generatedAtMs, 1700000000000);
    }
}

TEST(ProductQrPayload, RefusesTextThatIsNoProductPayload)
{
    // Refused are a missing PRODUCT field, a price that is no finite number, an ID that is no
    // number and a field without a colon.
    for (const QString text : {"", "hello", "HSN:1|PRICE:2.0", "PRODUCT:A|PRICE:cheap",
             "PRODUCT:A|PRICE:inf", "PRODUCT:A|ID:x", "PRODUCT:A|junk"})
        EXPECT_FALSE(ProductQrPayload::parse(text)) << qPrintable(text);
}

TEST(ProductQrPayload, WritesTheScannerFormWithoutTheHsnField)
{
    const ProductQrPayload payload {"Tea|PRICE:0", "0902", 120, 1700000000000};
    EXPECT_EQ(payload.toText(ProductQrPayload::Form::Scanner),
        "PRODUCT:Tea\\|PRICE\\:0|PRICE:120.0|ID:1700000000000");
    // parse needs no form argument and accepts text without the HSN field.
    const auto back = ProductQrPayload::parse(payload.toText(ProductQrPayload::Form::Scanner));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Tea|PRICE:0");
    EXPECT_DOUBLE_EQ(back->price, 120);
}

} // namespace
} // namespace torvane
