/*
 * Renders texts as QR codes and decodes the images again, so the checks rest on what a reader
 * would get back. Module counts show which version was chosen, and sizes one byte over the limit
 * must give no image.
 */
#include "ui/foundation/qr_code_image.h"

#include "support/qr_decode.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(QrCodeImage, EncodesTheTextExactlyInTheSmallestVersion)
{
    // Version 1 is 21 modules wide and each version adds 4. The rupee sign takes 3 bytes in UTF-8,
    // so that text is 14 bytes and fits version 1, while the 24-byte product text needs version 2.
    struct Case
    {
        QByteArray text;
        int modules;
    } cases[] = {
        {"PRODUCT:Sugar|PRICE:52.5", 25},
        {"12345", 21},
        {"eyJhbGciOi.JSUzI1NiJ9-abc_def", 25},
        {QString::fromUtf8("₹ 1,200 paid").toUtf8(), 21},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QrCodeImage::moduleCount(c.text), c.modules) << c.text.constData();
        const auto image = QrCodeImage::render(c.text, 240);
        ASSERT_TRUE(image) << c.text.constData();
        EXPECT_EQ(image->size(), QSize(240, 240));
        EXPECT_EQ(test::decodeQr(*image), c.text);
    }
}

TEST(QrCodeImage, RefusesWhatNoCodeAtLevelLCanHold)
{
    // 2953 bytes is the most a version-40 code at level L holds.
    EXPECT_EQ(QrCodeImage::moduleCount(QByteArray(2953, '\x7f')), 177);
    EXPECT_FALSE(QrCodeImage::render(QByteArray(2954, '\x7f'), 120));
    EXPECT_FALSE(QrCodeImage::render(QByteArray(), 120));
}

TEST(QrCodeImage, LevelMTakesMoreModulesForTheSameText)
{
    const QByteArray text = "abcdefghijklmnopq"; // 17 bytes fill version 1 at level L
    EXPECT_EQ(QrCodeImage::moduleCount(text), 21);
    EXPECT_EQ(QrCodeImage::moduleCount(text, QrCodeImage::Level::M), 25);
    const auto image = QrCodeImage::render(text, 240, QrCodeImage::Level::M);
    ASSERT_TRUE(image);
    EXPECT_EQ(test::decodeQr(*image), text);
    // Level M holds at most 2331 bytes in version 40, so this is one too many.
    EXPECT_FALSE(QrCodeImage::render(QByteArray(2332, '\x7f'), 120, QrCodeImage::Level::M));
}

} // namespace
} // namespace torvane
