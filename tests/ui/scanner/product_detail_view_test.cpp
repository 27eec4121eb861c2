/*
 * Exercises the product detail page by opening it on product rows and reading its labels and
 * buttons back by object name. Rows mostly come from ProductLookup, either from a table row or
 * from a scanned payload, and DetailPageWindow pushes the page and waits for its stock figure
 * before a test reads anything. Expected texts are exact strings, rupee signs and blanks included.
 * Tests that loop over cases push a new page per case onto one navigator, under one signed-up
 * account.
 */
#include "ui/scanner/product_detail_view.h"

#include "services/scanner/product_lookup.h"
#include "services/stock/centralized_stock_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct DetailPageWindow
{
    test::TestCloud cloud;
    test::SheetWindow ui;
    ProductDetailView *page = nullptr;

    DetailPageWindow() { cloud.signUp("detail@example.in"); }
    // wait() looks for an emission that comes after it is called, so stockShown has to arrive
    // through the event loop once push() has returned. A failed assertion leaves open() alone and
    // does not end the calling test.
    void open(const Row &product, const QString &code = QStringLiteral("8901234567890"))
    {
        page = new ProductDetailView(product, code);
        QSignalSpy stock(page, &ProductDetailView::stockShown);
        ui.navigator->push(page);
        ASSERT_TRUE(stock.wait(5000));
    }
    QString text(const char *name) const
    {
        auto *label = page->findChild<QLabel *>(name);
        return label && label->isVisibleTo(page) ? label->text() : QStringLiteral("<none>");
    }
};

Row detailProduct(double mrp, double sale, const char *unit = "Kg", const QString &name = "Tea")
{
    return ProductLookup::foundProduct(
        ProductLookup::entryFromRow({{"product_name", name}, {"price", mrp}, {"sale_price", sale},
            {"unit", unit}, {"category", ""}, {"opening_stock_units", 12}}),
        "tea");
}

TEST(ProductDetailView, StrikesTheMrpOnlyWhenTheSalePriceIsBelowIt)
{
    // The saving is the MRP less the sale price, 100 - 80 = 20. A sale price of 0 means none is
    // set, and one equal to the MRP or above it is no discount either.
    const struct
    {
        double mrp, sale;
        const char *saving; // nullptr: not discounted
    } cases[]
        = {{100, 80, "Save ₹20.00"}, {100, 0, nullptr}, {100, 100, nullptr}, {100, 120, nullptr}};
    DetailPageWindow w;
    for (const auto &c : cases) {
        w.open(detailProduct(c.mrp, c.sale));
        EXPECT_EQ(w.text("detailMrp"), "₹100.00");
        const bool struck = w.page->findChild<QLabel *>("detailMrp")->font().strikeOut();
        EXPECT_EQ(struck, c.saving != nullptr) << c.sale;
        EXPECT_EQ(w.text("detailSaving"), c.saving ? c.saving : "<none>") << c.sale;
        EXPECT_EQ(w.text("detailSale"), c.saving ? "₹80.00" : "<none>") << c.sale;
        EXPECT_EQ(w.text("detailCategory"), ""); // present and empty, not "N/A"
    }
}

TEST(ProductDetailView, TheStockCardWarnsBelowTenWithTheProductsUnit)
{
    // The limit is exclusive: 9.9 warns and 10.0 does not. With a blank unit the figure is "10.0"
    // with no trailing space.
    const struct
    {
        double stock;
        const char *unit;
        const char *title, *figure;
        bool reorder;
    } cases[] = {{9.9, "Kg", "⚠ Low Stock Alert", "9.9 Kg", true},
        {10.0, "Kg", "📦 Current Stock", "10.0 Kg", false},
        {10.0, "", "📦 Current Stock", "10.0", false}};
    DetailPageWindow w;
    for (const auto &c : cases) {
        // Stock and unit go into the name, giving "Tea 9.9 Kg", "Tea 10 Kg" and "Tea 10 ", so
        // cases under the same account do not share a stock history.
        const QString name = QStringLiteral("Tea %1 %2").arg(c.stock).arg(c.unit);
        // detailProduct() still says 12 opening units, so a figure of 9.9 can only come from this
        // transaction and not from the row.
        CentralizedStockService::addOpeningStockTransaction(name, c.stock, "", 10);
        w.open(detailProduct(100, 0, c.unit, name));
        EXPECT_EQ(w.text("detailStockTitle"), c.title) << c.stock;
        EXPECT_EQ(w.text("detailStock"), c.figure) << c.stock;
        EXPECT_EQ(w.text("detailReorder"), c.reorder ? "Reorder Required" : "<none>");
    }
}

TEST(ProductDetailView, SharesAndCopiesTheStoredFigures)
{
    DetailPageWindow w;
    w.open(detailProduct(120, 0));
    EXPECT_EQ(w.page->shareSubject(), "Product Details - Tea");
    // Both buttons write to the same clipboard, so each text is read before the next click
    // replaces it. The blank category keeps its line, and "units" follows the stock in the shared
    // text but not in the copied one.
    QTest::mouseClick(w.page->findChild<QPushButton *>("detailShare"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        "📦 Tea\n💰 Price: ₹120.0\n📂 Category: \n📊 Stock: 12.0 units\n🔍 Scanned: 8901234567890\n");
    QTest::mouseClick(w.page->findChild<QPushButton *>("detailCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        "Product: Tea\nPrice: ₹120.0\nCategory: \nStock: 12.0\nScanned Code: 8901234567890\n");
    EXPECT_TRUE(w.ui.messages().contains("⧉ Product details copied to clipboard"));

    // The page has no cart to add to, so the button has to say that nothing was done and must not
    // report success as well.
    QTest::mouseClick(w.page->findChild<QPushButton *>("detailAddToCart"), Qt::LeftButton);
    EXPECT_TRUE(w.ui.messages().contains("Tea was not added: there is no cart; nothing was done."));
    EXPECT_FALSE(w.ui.messages().contains("Tea added to cart!"));
}

TEST(ProductDetailView, AnAdHocProductShowsWhatItsPayloadSays)
{
    DetailPageWindow w;
    const QString code = "PRODUCT:Ghee|PRICE:550.0|ID:1";
    w.open(*ProductLookup::productFromPayload(code), code);
    EXPECT_EQ(w.text("detailName"), "Ghee");
    EXPECT_EQ(w.text("detailCategory"), "Scanned Product");
    EXPECT_EQ(w.text("detailUnit"), "Pcs");
    EXPECT_EQ(w.text("detailHsn"), "");
    EXPECT_EQ(w.text("detailDescription"), "Product scanned from QR code");
    EXPECT_EQ(w.text("detailQrText"), code);
    EXPECT_EQ(w.text("detailFound"), "✔ Product Found");
    EXPECT_EQ(w.page->copyText(),
        "Product: Ghee\nPrice: ₹550.0\nCategory: Scanned Product\nStock: 0.0\nScanned Code: " + code
            + "\n");

    // This row has no unit, which shows as "N/A", unlike the blank category above that stays
    // blank. open() still passes its default barcode, so a scanned code by itself does not count
    // as a QR code.
    w.open(Row {{"name", "Plain"}});
    EXPECT_EQ(w.text("detailNoQr"), "▦ No QR Code Available");
    EXPECT_EQ(w.text("detailUnit"), "N/A");
    EXPECT_EQ(w.text("detailDescription"), "No description available");
}

} // namespace
} // namespace torvane
