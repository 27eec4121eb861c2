/*
 * Follows a product's QR label from its payload to a picture, a PNG file and a printed page.
 * Pictures are decoded again and compared with the payload, so a change of styling passes as long
 * as the code still scans. One test calls QrLabel directly; the others store a product row in a
 * test cloud, open the scanner screen in Sharing mode and press its buttons by object name.
 * Written pictures are removed after use, and the PDF goes into a temporary folder.
 */
#include "ui/scanner/qr_label.h"

#include "cloud/client/supabase_service.h"
#include "core/app_paths.h"
#include "support/pdf_pages.h"
#include "support/qr_decode.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/scanner/barcode_scanner_widget.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct LabelScannerWindow
{
    test::TestCloud cloud;
    test::SheetWindow ui;
    // Members are initialised in the order they are declared, so cloud has to stay above this
    // line.
    QString userId = cloud.signUp("label@example.in");
    BarcodeScannerWidget *screen = nullptr;

    // The row is stored under the signed-up user before the screen exists, so the load that
    // productsLoaded reports can already find it. The mode is switched after that load.
    void open(const Row &product)
    {
        Row values = product;
        values.insert("user_id", userId);
        db().from("products").insert(values).execute();
        screen = new BarcodeScannerWidget({}, Row {});
        QSignalSpy loaded(screen, &BarcodeScannerWidget::productsLoaded);
        ui.navigator->push(screen);
        ASSERT_TRUE(loaded.wait(5000));
        screen->setMode(BarcodeScannerWidget::Sharing);
    }
    // The search starts at the navigator and not at the screen, so buttons that the navigator
    // shows over the screen are found too.
    void click(const char *name)
    {
        auto *button = ui.navigator->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString labelText(const char *name) const
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST(QrLabel, ThePictureCarriesThePayloadAndIsWrittenUnderASafeName)
{
    const QString payload = "PRODUCT:Sugar Free Tea|PRICE:120.0|ID:1700000000000";
    const QImage picture = QrLabel::picture(payload, "Sugar Free Tea");
    EXPECT_EQ(picture.size(), QSize(600, 700));
    EXPECT_EQ(test::decodeQr(picture), payload.toUtf8());

    // Spaces and slashes turn into underscores while dots stay. "../up" becomes "qr_.._up.png",
    // which has no separator left and so lands directly in the temp folder.
    const struct
    {
        const char *name, *file;
    } cases[] = {{"Sugar Free Tea", "qr_Sugar_Free_Tea.png"}, {"Tea/Coffee", "qr_Tea_Coffee.png"},
        {"../up", "qr_.._up.png"}};
    for (const auto &c : cases) {
        const QString path = QrLabel::writePicture(payload, c.name);
        EXPECT_EQ(QFileInfo(path).fileName(), c.file);
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(AppPaths::temp()).absolutePath());
        EXPECT_EQ(test::decodeQr(QImage(path)), payload.toUtf8());
        QFile::remove(path);
    }
}

TEST(QrLabel, TheSharingModeOffersActionsOnceAProductIsChosen)
{
    LabelScannerWindow s;
    s.open({{"product_name", "Sugar Free Tea"}, {"price", 0}, {"unit", "Pkt"},
        {"opening_stock_units", 12}, {"qr_code", "PRODUCT:Sugar Free Tea|PRICE:0.0|ID:5"}});
    // Until a product is chosen the share button is not created at all, which is why a null result
    // is expected and not a hidden button.
    EXPECT_EQ(s.screen->findChild<QPushButton *>("sharingShare"), nullptr);
    EXPECT_TRUE(
        s.screen->findChild<QPushButton *>("sharingPicker")->text().contains("Select Product"));
    s.click("sharingPicker");
    s.click("productChoice");
    EXPECT_TRUE(
        s.screen->findChild<QPushButton *>("sharingPicker")->text().contains("Sugar Free Tea"));
    EXPECT_EQ(s.labelText("templateMrp"), "₹0.00");
    EXPECT_EQ(s.labelText("templateStock"), "12 Pkt");
    EXPECT_EQ(s.labelText("labelPrice"), "₹0.00");
    EXPECT_EQ(s.labelText("templateDescription"), "<none>");

    QSignalSpy written(s.screen, &BarcodeScannerWidget::labelWritten);
    s.click("sharingShare");
    // No wait comes before this check, so the label has to be written and announced before the
    // click returns.
    ASSERT_EQ(written.size(), 1);
    const QString path = written.first().first().toString();
    EXPECT_EQ(QFileInfo(path).fileName(), "qr_Sugar_Free_Tea.png");
    EXPECT_EQ(test::decodeQr(QImage(path)), "PRODUCT:Sugar Free Tea|PRICE:0.0|ID:5");
    // Writing the picture is not yet sharing it; success is reported after a share action has been
    // picked.
    EXPECT_FALSE(s.ui.messages().contains("QR Label shared successfully!"));
    s.click("shareCopyFile");
    EXPECT_TRUE(s.ui.messages().contains("QR Label shared successfully!"));
    QFile::remove(path);
}

TEST(QrLabel, PrintsOneA4PageWithTheNameAndPrice)
{
    LabelScannerWindow s;
    // A null price is printed as ₹0.00, the same as a price of 0.
    s.open({{"product_name", "Jaggery"}, {"price", QVariant()}, {"description", "Organic"}});
    s.screen->selectProduct(s.screen->products().first());
    EXPECT_EQ(s.labelText("templateDescription"), "Organic");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("label.pdf");
    // The chooser takes the place of a print dialog: it sets up the printer and returns true to
    // print or false to cancel. The path is captured by value because the screen keeps the
    // function.
    s.screen->setPrinterChooser([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    s.click("sharingPrint");
    const test::PdfPages pages = test::PdfPages::ofFile(pdf);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_TRUE(pages.text(1).contains("Jaggery")) << pages.text(1).toStdString();
    EXPECT_TRUE(pages.text(1).contains("₹0.00"));
    // A4 is 210 by 297 mm, or 595.28 by 841.89 points at 72 to the inch. The pattern drops any
    // fraction, so the height has to be written already rounded up to 842.
    const auto box = QRegularExpression(R"(/MediaBox \[0 0 (\d+)\.?\d* (\d+)\.?\d*\])")
                         .match(QString::fromLatin1(pages.bytes()));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_EQ(box.captured(1), "595");
    EXPECT_EQ(box.captured(2), "842"); // 841.89 points
    EXPECT_TRUE(s.ui.messages().contains("QR label sent to the printer"));

    s.screen->setPrinterChooser([](QPrinter &) { return false; });
    s.click("sharingPrint");
    EXPECT_TRUE(s.ui.messages().contains("Printing cancelled; nothing was printed"));
}

} // namespace
} // namespace torvane
