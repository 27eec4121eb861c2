/*
 * Opens the product sheets from a plain Row and reads back what they display. Labels are found by
 * object name: a figure's label is called "figure:" followed by its caption, so the tests can
 * compare captions and texts without knowing the layout. The barcode sheet is checked in both its
 * forms, one with a drawn code and one with a button that calls back to generate it.
 */
#include "ui/masters/product_detail_sheets.h"

#include "support/qr_decode.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductDetailSheets, FigureSheetsShowTheProductsFiguresAsFormatted)
{
    // The numbers exercise the formatting: 360.456 is rounded to ₹360.46, and a stock of 3 is
    // written as 3.0 Kg. Profit is 120 - 100 = 20, and the margin is taken on the sale price: 20 /
    // 120 = 16.7%.
    const Row product {{"name", "Steel Rod"}, {"unit", "Kg"}, {"openingStockBalance", 12.5},
        {"openingStockValue", 1500}, {"currentStockBalance", 3}, {"currentStockValue", 360.456},
        {"onMrpPrice", 130}, {"onSalePrice", 120}, {"costPerItem", 100},
        {"materialCenter", "Main Godown"}, {"category", "Metal"}, {"description", ""},
        {"hsnCode", "7214"}};
    using Show = BottomSheet *(*)(QWidget *, const Row &);
    const struct Case
    {
        Show show;
        QList<QPair<QString, QString>> figures;
    } cases[] = {
        {ProductDetailSheets::showStock,
            {{"Opening Stock", "12.5 Kg"}, {"Opening Stock Value", "₹1,500.00"},
                {"Current Stock", "3.0 Kg"}, {"Current Stock Value", "₹360.46"}}},
        {ProductDetailSheets::showPricing,
            {{"MRP Price", "₹130.00"}, {"Sale Price", "₹120.00"}, {"Cost per Item", "₹100.00"},
                {"Profit", "₹20.00"}, {"Margin", "16.7%"}}},
        {ProductDetailSheets::showAdditionalDetails,
            {{"Material Center", "Main Godown"}, {"Category", "Metal"}, {"Unit", "Kg"},
                {"Description", ""}, {"HSN Code", "7214"}}},
    };
    for (const Case &c : cases) {
        test::SheetWindow w;
        ASSERT_TRUE(c.show(w.page, product));
        QList<QPair<QString, QString>> shown;
        for (auto *label : w.navigator->findChildren<QLabel *>())
            if (label->objectName().startsWith("figure:"))
                shown << qMakePair(label->objectName().mid(7), label->text());
        // Comparing whole lists also checks the order and rules out extra figures. An empty
        // description must still have its row.
        EXPECT_EQ(shown, c.figures);
    }
}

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
    // Reading the code back from the pixels proves that it can be scanned and carries the stored
    // text unchanged.
    EXPECT_EQ(test::decodeQr(image), payload.toUtf8());
    EXPECT_EQ(w.navigator->findChild<QLabel *>("figure:QR Code")->text(), payload);

    // A second window keeps the lookups below from finding the labels of the first sheet.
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
