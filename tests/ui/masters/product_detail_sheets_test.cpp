#include "ui/masters/product_detail_sheets.h"

#include "support/qr_decode.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductDetailSheets, BarcodeSheetDrawsTheStoredPayloadOrOffersToGenerateIt)
{
    const QString payload
        = QStringLiteral("PRODUCT:Steel Rod|HSN:7214|PRICE:250.0|ID:1700000000000");
    test::SheetWindow w;
    ASSERT_TRUE(ProductDetailSheets::showBarcode(w.page,
        {{"name", "Steel Rod"}, {"qrCode", payload}, {"hsnCode", "7214"}, {"onSalePrice", 250}},
        [] {}));
    auto *code = w.navigator->findChild<QLabel *>("qrImage");
    ASSERT_TRUE(code);
    const QImage image = code->pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(200, 200));
    EXPECT_EQ(test::decodeQr(image), payload.toUtf8());
    EXPECT_EQ(w.navigator->findChild<QLabel *>("figure:QR Code")->text(), payload);

    test::SheetWindow bare;
    int generated = 0;
    ASSERT_TRUE(ProductDetailSheets::showBarcode(
        bare.page, {{"name", "Tape"}, {"qrCode", ""}}, [&generated] { ++generated; }));
    EXPECT_FALSE(bare.navigator->findChild<QLabel *>("qrImage"));
    EXPECT_EQ(bare.navigator->findChild<QLabel *>("qrMissing")->text(), "QR Code Not Generated");
    bare.navigator->findChild<QPushButton *>("generateQrButton")->click();
    EXPECT_EQ(generated, 1);
}

} // namespace
} // namespace torvane
