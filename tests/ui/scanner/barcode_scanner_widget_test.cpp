/*
 * Drives the scanner page inside a navigator, against a test cloud, and checks what it records,
 * looks up, shows and stores. Apart from the last test, which only builds the page through the
 * registry, the tests share one path: a ScannerWindow signs a user up, product rows go in, open()
 * pushes the page and waits for its product load, and codes then arrive by typing, direct calls,
 * camera frames or picture files. Timed behaviour follows the window's own clock, so delays pass
 * only when a test advances it. Cloud replies and closing sheets come through the event loop
 * instead and are awaited with signal spies or QTRY macros.
 */
#include "ui/scanner/barcode_scanner_widget.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "support/insert_id.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/qr_code_image.h"
#include "ui/masters/window_product_management.h"
#include "ui/navigation/destination_registry.h"
#include "ui/scanner/product_detail_view.h"
#include "ui/signin/support_bottom_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// Member order matters: userId is initialised by a call on cloud, so cloud must be declared before
// it. The page's scan callback captures this and appends to scanned, so the object must stay where
// it is once open() has run.
struct ScannerWindow
{
    test::TestCloud cloud;
    test::SheetWindow ui;
    QString userId = cloud.signUp("scan@example.in");
    BarcodeScannerWidget *screen = nullptr;
    QStringList scanned;

    // Rows go to the account signed up at construction, whichever account a test has signed in
    // since.
    qint64 addProduct(Row values)
    {
        values.insert("user_id", userId);
        return test::insertId("products", values);
    }
    // Returns void because ASSERT_TRUE needs that; a failed wait leaves this helper, not the
    // calling test.
    void open()
    {
        screen = new BarcodeScannerWidget(
            [this](const QString &code) { scanned << code; }, Row {{"organizationName", "Asha"}});
        QSignalSpy loaded(screen, &BarcodeScannerWidget::productsLoaded);
        ui.navigator->push(screen);
        ui.clock.advance(400);
        // wait() counts only signals that arrive while it runs, so this relies on the load
        // finishing through the event loop and not during the push.
        ASSERT_TRUE(loaded.wait(5000));
        QCoreApplication::processEvents();
    }
    // Searches everything under the navigator, open sheets included, and returns the first match
    // of both name and type. A wrong type gives null: scannerFlash, for example, is found as
    // QToolButton and not with the default QPushButton.
    template <typename T = QPushButton> T *child(const QString &name) const
    {
        return ui.navigator->findChild<T *>(name);
    }
    void click(const QString &name)
    {
        // Looked up as a plain QWidget, so push buttons and tool buttons can be clicked alike.
        QWidget *widget = child<QWidget>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // A label of the sheet on top, not of one still closing.
    QString sheetLabel(const char *name) const
    {
        const auto sheets = ui.navigator->openSheets();
        auto *label = sheets.isEmpty() ? nullptr : sheets.last()->findChild<QLabel *>(name);
        // The marker tells a missing sheet or label from a label whose text is empty.
        return label ? label->text() : QStringLiteral("<none>");
    }
    QLineEdit *field() const { return child<QLineEdit>("scannerCodeField"); }
    // Sends one key event per character, so the field reacts to every intermediate text, which
    // setText() would skip.
    void type(const QString &text) { QTest::keyClicks(field(), text); }
    // Waits for the look-up a processed code started.
    void looked(int count = 1)
    {
        // The spy starts from zero on each call, so look-ups that finished earlier are not
        // counted. After several codes in a row, call this once with the total; the 5 s limit
        // applies to each wait, not to the whole.
        QSignalSpy done(screen, &BarcodeScannerWidget::lookupFinished);
        while (done.size() < count)
            ASSERT_TRUE(done.wait(5000));
    }
    // Reads the list the page has loaded, whereas storedCode() asks the database; comparing the
    // two shows whether the page kept up with a write. An unknown id gives an empty Row.
    Row entryWithId(qint64 id) const
    {
        for (const Row &entry : screen->products())
            if (entry.value("id").toLongLong() == id)
                return entry;
        return {};
    }
    QString storedCode(qint64 id) const
    {
        return db().from("products").select().eq("id", id).single().value("qr_code").toString();
    }
    // Null whenever the page on top is not a product detail page.
    ProductDetailView *detail() const
    {
        return qobject_cast<ProductDetailView *>(ui.navigator->currentPage());
    }
    QString detailText(const char *name) const
    {
        auto *label = detail() ? detail()->findChild<QLabel *>(name) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
    QStringList historyCodes() const
    {
        QStringList out;
        for (const Row &entry : screen->scanHistory())
            out << entry.value("code").toString();
        return out;
    }
};

// Centres a 300-pixel code on a 480 by 360 white picture: (480 - 300) / 2 = 90 and (360 - 300) / 2
// = 30. The white margin around it helps the reader find the code.
QImage scannerCodePicture(const QString &text)
{
    QImage picture(480, 360, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(QPoint(90, 30), *QrCodeImage::render(text.toUtf8(), 300));
    return picture;
}

TEST(BarcodeScannerWidget, TypedCodesAreRecordedShownAndLookedUp)
{
    ScannerWindow s;
    s.addProduct({{"product_name", "Green Tea"}, {"price", 120}, {"unit", "Pkt"}});
    s.open();

    // Matches "Green Tea" by part of its name and regardless of case.
    s.type("tea");
    QTest::keyClick(s.field(), Qt::Key_Return);
    s.looked();
    EXPECT_EQ(s.field()->text(), "");
    EXPECT_EQ(s.scanned, QStringList {"tea"});
    EXPECT_TRUE(s.ui.messages().contains("Code Scanned: tea"));
    ASSERT_NE(s.detail(), nullptr);
    EXPECT_EQ(s.detailText("detailName"), "Green Tea");
    EXPECT_EQ(s.detailText("detailScannedCode"), "tea");
    s.ui.navigator->pop();

    const QString longCode(40, 'x');
    // Matches no product, yet the look-up still reports that it finished and the code still enters
    // the history. The message shows the first 30 of the 40 characters and then three dots.
    s.type(longCode);
    s.click("scannerManualEntry");
    s.looked();
    EXPECT_EQ(s.field()->text(), longCode); // the field keeps what Manual Entry took
    EXPECT_TRUE(s.ui.messages().contains("Code Scanned: " + QString(30, 'x') + "..."));
    EXPECT_TRUE(s.ui.messages().contains("❌ Invalid QR Code\nPlease scan a valid product QR code"));
    EXPECT_EQ(s.screen->scanHistory().first().value("type").toString(), "QR");
    // Holds because the entry takes its time from the test clock, not from the system's.
    EXPECT_EQ(s.screen->scanHistory().first().value("time").toString(), "10:00:00");

    // Empty input does nothing at all.
    s.field()->clear();
    s.click("scannerManualEntry");
    QTest::keyClick(s.field(), Qt::Key_Return);
    // The two entries are "tea" and the long code, so neither empty attempt added one.
    EXPECT_EQ(s.screen->scanHistory().size(), 2);
    EXPECT_EQ(s.scanned.size(), 2);
}

TEST(BarcodeScannerWidget, ThirteenDigitsAreTakenHalfASecondAfterTypingAndOnlyOnce)
{
    ScannerWindow s;
    s.open();
    // Only exactly 13 characters, all digits, are taken without Enter. The 14-digit case passes
    // through a valid 13-digit text while being typed, so the wait begun there must not take it.
    const struct
    {
        const char *text;
        bool taken;
    } cases[] = {{"8901234567890", true}, {"890123456789", false}, {"89012345678901", false},
        {"890123456789A", false}};
    for (const auto &c : cases) {
        s.field()->clear();
        s.type(c.text);
        // Typing uses no test-clock time, so 499 ms is the last moment before the take and one
        // more millisecond reaches it.
        s.ui.clock.advance(499);
        EXPECT_EQ(s.screen->scanHistory().size(), 0) << c.text;
        s.ui.clock.advance(1);
        EXPECT_EQ(s.screen->scanHistory().size(), c.taken ? 1 : 0) << c.text;
        EXPECT_EQ(s.field()->text(), c.taken ? "" : c.text);
        // A code that was not taken starts no look-up, and waiting for one would time out.
        if (c.taken)
            s.looked();
        // The counts above expect an empty history at the start of each case.
        s.screen->findChild<QPushButton *>("quickClearHistory")->click();
    }
    // Enter within the wait takes the code once.
    s.field()->clear();
    s.type("8901234567890");
    QTest::keyClick(s.field(), Qt::Key_Return);
    // 600 ms runs past the half-second wait, so a take still pending after Enter would show up as
    // a second entry.
    s.ui.clock.advance(600);
    s.looked();
    EXPECT_EQ(s.historyCodes(), QStringList {"8901234567890"});
}

TEST(BarcodeScannerWidget, HistoryKeepsTheNewestFiftyAndShowsFive)
{
    ScannerWindow s;
    s.open();
    // One code more than the limit, so exactly one entry, CODE-1, drops off the old end and CODE-2
    // becomes the last.
    for (int i = 1; i <= 51; ++i)
        s.screen->processScannedCode(QStringLiteral("CODE-%1").arg(i));
    // The dropped code was looked up too, so 51 results are due although 50 entries remain.
    s.looked(51);
    ASSERT_EQ(s.screen->scanHistory().size(), BarcodeScannerWidget::kHistoryLimit);
    EXPECT_EQ(s.historyCodes().first(), "CODE-51");
    EXPECT_EQ(s.historyCodes().last(), "CODE-2");
    // Searched within the card, because the history sheet opened below uses the same row name.
    EXPECT_EQ(s.screen->findChild<QWidget *>("scannerHistoryCard")
                  ->findChildren<QWidget *>("scannerHistoryRow")
                  .size(),
        5);
    s.click("scannerHistory");
    EXPECT_EQ(
        s.ui.navigator->openSheets().last()->findChildren<QWidget *>("scannerHistoryRow").size(),
        50);
}

TEST(BarcodeScannerWidget, TheCameraTakesARepeatedCodeOnlyAfterThreeSeconds)
{
    ScannerWindow s;
    s.open();
    // Times are steps from the previous sighting. The third falls 2900 + 100 = 3000 ms after the
    // first was taken; had the ignored one restarted the wait, only 100 ms would have passed. The
    // last ABC comes 1100 ms after its previous take and still counts, since only the latest code
    // taken is compared.
    const struct
    {
        qint64 afterMs;
        const char *code;
        int history;
    } steps[] = {
        {0, "ABC", 1}, {2900, "ABC", 1}, // ignored, and the time it was taken does not move
        {100, "ABC", 2}, // 3.0 s after it was taken
        {1000, "XYZ", 3}, {100, "ABC", 4}, // a different code between makes it new
    };
    for (const auto &step : steps) {
        s.ui.clock.advance(step.afterMs);
        s.screen->onDetect({QString(), step.code, "ignored"});
        EXPECT_EQ(s.screen->scanHistory().size(), step.history)
            << step.code << " +" << step.afterMs;
    }
    // Typed codes are never held back.
    s.screen->processScannedCode("ABC");
    // The camera took ABC at this same clock time, so the hold-back sits in onDetect() and not in
    // processScannedCode().
    EXPECT_EQ(s.screen->scanHistory().size(), 5);
    s.looked(5);
}

TEST(BarcodeScannerWidget, ACameraFrameOrAPictureFileShowingACodeOpensItsProduct)
{
    ScannerWindow s;
    const QString payload = "PRODUCT:Jaggery|PRICE:60.0|ID:1700000000000";
    s.addProduct({{"product_name", "Jaggery"}, {"price", 60}, {"qr_code", payload}});
    s.open();

    // One spy serves both look-ups, since each wait() needs a signal newer than its own start.
    QSignalSpy looked(s.screen, &BarcodeScannerWidget::lookupFinished);
    s.screen->readCameraFrame(scannerCodePicture(payload));
    ASSERT_TRUE(looked.wait(5000));
    ASSERT_NE(s.detail(), nullptr);
    EXPECT_EQ(s.detailText("detailName"), "Jaggery");
    EXPECT_EQ(s.detailText("detailQrText"), payload);
    s.ui.navigator->pop();

    QTemporaryDir folder;
    const QString path = folder.filePath("shelf.png");
    ASSERT_TRUE(scannerCodePicture("PRODUCT:Ghee|PRICE:550.0|ID:1").save(path));
    s.screen->openImageFile(path);
    ASSERT_TRUE(looked.wait(5000));
    ASSERT_NE(s.detail(), nullptr);
    EXPECT_EQ(s.detailText("detailName"), "Ghee");
    EXPECT_EQ(s.detailText("detailCategory"), "Scanned Product");
    s.ui.navigator->pop();

    // A picture without a code starts no look-up, so the end of reading is awaited through
    // imageRead.
    QSignalSpy read(s.screen, &BarcodeScannerWidget::imageRead);
    const QString blank = folder.filePath("blank.png");
    QImage white(200, 200, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(blank));
    s.screen->openImageFile(blank);
    ASSERT_TRUE(read.wait(5000));
    EXPECT_TRUE(s.ui.messages().contains("No code found in blank.png"));
}

TEST(BarcodeScannerWidget, WithoutACameraTheCameraViewOffersManualEntryAndPictures)
{
    ScannerWindow s;
    s.open();
    EXPECT_FALSE(s.screen->hasCameraPermission());
    // The button names the mode a click leads to, not the current one.
    EXPECT_EQ(s.child("scannerCameraToggle")->text(), "📷 Camera Mode");
    s.click("scannerCameraToggle");
    EXPECT_TRUE(s.screen->isCameraMode());
    EXPECT_EQ(s.child("scannerCameraToggle")->text(), "⌨ Manual Mode");
    auto *view = s.child<QStackedWidget>("scannerCameraView");
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentWidget()->objectName(), "scannerNoCamera");
    EXPECT_EQ(s.child<QLabel>("noCameraTitle")->text(), "No Camera Found");
    EXPECT_TRUE(s.child("noCameraOpenImage")->isVisible());
    // The camera view's flash does nothing without a camera; the bar's flash still flips.
    s.click("scannerFlash");
    EXPECT_TRUE(s.child<QToolButton>("scannerFlash")->property("lit").toBool());
    s.click("noCameraManual");
    EXPECT_FALSE(s.screen->isCameraMode());
    EXPECT_TRUE(s.field()->isVisible());
}

TEST(BarcodeScannerWidget, GeneratingStoresTheScannerPayloadOnThatRowOnly)
{
    ScannerWindow s;
    // Same name and price under another account; together with the twin below it would expose a
    // write that picks its row by name instead of id.
    const qint64 theirs = test::insertId("products",
        {{"user_id", s.cloud.signUp("third@example.in")}, {"product_name", "Tea"}, {"price", 120}});
    // Back to the first account before open(), so that the page loads that user's three products.
    s.cloud.signIn("scan@example.in");
    const qint64 tea = s.addProduct({{"product_name", "Tea"}, {"price", 120}, {"unit", "Kg"}});
    const qint64 twin = s.addProduct({{"product_name", "Tea"}, {"price", 90}});
    const qint64 salt = s.addProduct({{"product_name", "Salt"}, {"price", QVariant()}});
    s.open();
    EXPECT_EQ(s.child<QLabel>("productsTitle")->text(), "Products (3)");

    s.screen->generateQrCode(s.entryWithId(tea));
    // Generation takes five one-second steps of 20 percent. After four the bar stands at 80 and
    // nothing has been stored yet.
    for (int step = 1; step <= 4; ++step) {
        s.ui.clock.advance(1000);
        EXPECT_EQ(s.child<QProgressBar>("qrGeneratingProgress")->value(), step * 20);
    }
    EXPECT_EQ(s.storedCode(tea), "");
    QSignalSpy finished(s.screen, &BarcodeScannerWidget::generationFinished);
    // The payload's ID is the clock time in milliseconds when the fifth second ends, one second
    // after this line.
    const qint64 stamp = s.ui.clock.now().toMSecsSinceEpoch() + 1000;
    s.ui.clock.advance(1000);
    ASSERT_TRUE(finished.wait(5000));
    const QString payload = QStringLiteral("PRODUCT:Tea|PRICE:120.0|ID:%1").arg(stamp);
    EXPECT_EQ(s.storedCode(tea), payload);
    EXPECT_EQ(s.storedCode(twin), "");
    EXPECT_TRUE(s.ui.messages().contains("QR Code generated for Tea"));
    // The page's own list gets the code without a reload.
    EXPECT_EQ(s.entryWithId(tea).value("qr_code"), payload);
    EXPECT_NE(s.child<QToolButton>("productQrThumb"), nullptr);
    // Scanning the new payload finds the loaded product, not a product read off the payload.
    s.type(payload);
    QTest::keyClick(s.field(), Qt::Key_Return);
    s.looked();
    EXPECT_EQ(s.detailText("detailName"), "Tea");
    // The payload carries no unit, so "Kg" can only come from the loaded row.
    EXPECT_EQ(s.detailText("detailUnit"), "Kg");
    s.ui.navigator->pop();

    // A product without a price is written as 0.0.
    s.screen->generateQrCode(s.entryWithId(salt));
    s.ui.clock.advance(5000);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(s.storedCode(salt).startsWith("PRODUCT:Salt|PRICE:0.0|ID:"));

    // Signs in as the row's owner before reading it.
    s.cloud.signIn("third@example.in");
    EXPECT_EQ(s.storedCode(theirs), "");
}

TEST(BarcodeScannerWidget, AGenerationForAProductNoLongerStoredSaysSoAndKeepsNoQr)
{
    ScannerWindow s;
    const qint64 gone = s.addProduct({{"product_name", "Sugar"}, {"price", 40}});
    s.open();
    // Removed after open(), so the page still lists the product and offers to generate its code.
    db().from("products").remove().eq("id", gone).execute();
    QSignalSpy finished(s.screen, &BarcodeScannerWidget::generationFinished);
    s.screen->setMode(BarcodeScannerWidget::Products);
    s.click("productGenerate");
    s.ui.clock.advance(5000);
    ASSERT_TRUE(finished.wait(5000));
    // The signal's second argument tells whether the code was stored.
    EXPECT_FALSE(finished.first().at(1).toBool());
    EXPECT_TRUE(s.ui.messages().contains(
        "Error generating QR: the product is not among your stored products"));
    EXPECT_FALSE(s.ui.messages().contains("QR Code generated for Sugar"));
    EXPECT_NE(s.child<QLabel>("productNoQr"), nullptr);
}

TEST(BarcodeScannerWidget, AGenerationGoesOnWhenTheScreenCloses)
{
    ScannerWindow s;
    const qint64 tea = s.addProduct({{"product_name", "Tea"}, {"price", 120}, {"unit", "Kg"}});
    s.open();
    s.screen->generateQrCode(s.entryWithId(tea));
    s.ui.clock.advance(2000);
    s.ui.navigator->pop();
    // Waits until the page is really deleted before the remaining three seconds pass, so that it
    // cannot finish the job itself. From here on s.screen points to a deleted object and must not
    // be used.
    QTRY_VERIFY(s.ui.navigator->findChild<BarcodeScannerWidget *>() == nullptr);
    s.ui.clock.advance(3000);
    // With the page gone there is no signal to wait for, so the database is polled.
    QTRY_VERIFY_WITH_TIMEOUT(db().from("products")
                                 .select()
                                 .eq("id", tea)
                                 .single()
                                 .value("qr_code")
                                 .toString()
                                 .startsWith("PRODUCT:Tea|PRICE:120.0|ID:"),
        5000);
    EXPECT_FALSE(s.ui.messages().contains("QR Code generated for Tea"));
}

TEST(BarcodeScannerWidget, TheQrDetailsDialogNumbersAndCopiesThePayload)
{
    ScannerWindow s;
    const QString payload = "PRODUCT:Tea|HSN:0902|PRICE:120.0|ID:1700000000000";
    s.addProduct(
        {{"product_name", "Tea"}, {"price", 120}, {"category", "Beverages"}, {"qr_code", payload}});
    s.open();
    s.screen->setMode(BarcodeScannerWidget::Products);
    s.click("productQrThumb");
    // The number is the payload's ID part with "QR-" in front; the HSN part in between does not
    // disturb it.
    EXPECT_EQ(s.child<QLabel>("qrDetailsNumber")->text(), "QR-1700000000000");
    EXPECT_EQ(s.child<QLabel>("qrDetailsPrice")->text(), "₹120.00");
    // The row has no unit, so the label is there but empty.
    EXPECT_EQ(s.child<QLabel>("qrDetailsUnit")->text(), "");
    EXPECT_EQ(s.child<QLabel>("qrDetailsPayload")->text(), payload);
    s.click("qrDetailsCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), payload);
    EXPECT_TRUE(s.ui.messages().contains("⧉ QR data copied to clipboard"));
}

TEST(BarcodeScannerWidget, QuickActionsCountReportAndLeadToHelp)
{
    ScannerWindow s;
    s.open();
    s.click("quickReports");
    EXPECT_EQ(s.sheetLabel("reportsTotalScans"), "0");
    EXPECT_EQ(s.sheetLabel("reportsProducts"), "0");
    s.ui.navigator->pop();
    // A popped sheet takes a while to close; going on earlier could let the next click or label
    // look-up meet the old one.
    QTRY_COMPARE(s.ui.openSheets(), 0);

    s.addProduct({{"product_name", "Tea"}, {"price", 120}});
    QSignalSpy loaded(s.screen, &BarcodeScannerWidget::productsLoaded);
    // The row was added after the page loaded its products, so the report would still count 0
    // without this reload.
    s.screen->loadProducts();
    ASSERT_TRUE(loaded.wait(5000));
    // Neither code matches a product, but the report counts scans, not finds.
    s.screen->processScannedCode("A1");
    s.screen->processScannedCode("B2");
    s.looked(2);
    s.click("quickReports");
    EXPECT_EQ(s.sheetLabel("reportsTotalScans"), "2");
    EXPECT_EQ(s.sheetLabel("reportsProducts"), "1");
    s.ui.navigator->pop();
    QTRY_COMPARE(s.ui.openSheets(), 0);

    s.click("quickPriceCheck");
    EXPECT_EQ(s.sheetLabel("priceCheckPrice"), "₹120.00");
    s.ui.navigator->pop();
    QTRY_COMPARE(s.ui.openSheets(), 0);

    s.click("quickExportData");
    EXPECT_TRUE(s.ui.messages().contains("Export\nData feature coming soon!"));

    s.click("quickHelp");
    EXPECT_TRUE(s.ui.sheetTexts().contains("• Use manual mode for damaged codes"));
    s.click("helpNeedMore");
    // The support sheet replaces the help sheet instead of opening over it, so the count returns
    // to one.
    QTRY_COMPARE(s.ui.openSheets(), 1);
    auto *support = s.ui.sheetContent<SupportBottomSheet>();
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->findChild<QLineEdit *>("supportScreenName")->text(), "BarCode GS");
    EXPECT_EQ(s.ui.navigator->openSheets().size(), 1);
    s.ui.navigator->pop();
    QTRY_COMPARE(s.ui.openSheets(), 0);

    s.click("quickAddProduct");
    EXPECT_NE(qobject_cast<WindowProductManagement *>(s.ui.navigator->currentPage()), nullptr);
}

TEST(BarcodeScannerWidget, IsTheSidebarsBarCodeScreen)
{
    // Must come before build(), which finds the page by its registered name.
    ScreenCatalog::registerAll();
    // The built page has no parent here, so the unique_ptr deletes it.
    const std::unique_ptr<QWidget> built(
        DestinationRegistry::build("BarcodeScannerWidget", "Bar Code", DestinationArgs {}));
    EXPECT_NE(qobject_cast<BarcodeScannerWidget *>(built.get()), nullptr);
}

} // namespace
} // namespace torvane
