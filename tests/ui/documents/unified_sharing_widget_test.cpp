/*
 * Drives the sharing sheet by pressing its cards and checks what is left behind: a PDF, a message,
 * the clipboard and the number of open sheets. A test shows the sheet with a DocumentRequest,
 * presses a card through tapCard and waits with the QTRY macros, since the result may come after
 * the click has returned. SharingOpener takes the place of the desktop's file opener, which is set
 * for the whole service, so it has to live as long as files may be opened.
 */
#include "ui/documents/unified_sharing_widget.h"

#include "services/documents/pdf_engine_ffi.h"
#include "services/documents/unified_sharing_service.h"
#include "support/pdf_pages.h"
#include "support/sheet_window.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Counts what the sheet would open, and says whether it opened.
struct SharingOpener
{
    QStringList opened;
    // Set to false to act as a desktop that refuses the file; the path is recorded either way.
    bool opens = true;
    SharingOpener()
    {
        // The function holds this object's address, so a copied or moved SharingOpener would not
        // receive the calls.
        UnifiedSharingService::setOpener([this](const QUrl &url) {
            opened.append(url.toLocalFile());
            return opens;
        });
    }
    // Takes the function back before the list it writes to is destroyed.
    ~SharingOpener() { UnifiedSharingService::setOpener({}); }
};

// Complete enough to be written as a PDF. The failure test empties the optional accountName in its
// own copy.
DocumentRequest sharingLedger()
{
    return {.shareType = ShareType::ledger,
        .accountName = QString("Cash-in-hand"),
        .entries = RowList {{{"date", "2024-04-01"}, {"particulars", "Opening"}, {"debit", 500}}},
        .summary = Row {{"totalDebits", 500}, {"closingBalance", 500}}};
}

// A failed ASSERT_TRUE leaves this helper alone and not the test that called it; it also needs the
// helper to return void.
void tapCard(test::SheetWindow &w, const char *card)
{
    auto *sheet = w.sheetContent<UnifiedSharingWidget>();
    ASSERT_TRUE(sheet);
    sheet->findChild<QPushButton *>(card)->click();
}

TEST(UnifiedSharingWidget, TitlesTheSheetByItsDocument)
{
    struct Case
    {
        ShareType type;
        const char *title;
    };
    // Purchase voucher and purchase list share one title, while the sales list has its own, so a
    // title does not tell the share types apart.
    const Case cases[] = {
        {ShareType::ledger, "Share Ledger"},
        {ShareType::salesVoucher, "Share Sales Voucher"},
        {ShareType::rentalVoucher, "Share Rental Receipt"},
        {ShareType::purchaseVoucher, "Share Purchase Voucher"},
        {ShareType::purchaseList, "Share Purchase Voucher"},
        {ShareType::salesList, "Share Sales List"},
    };
    for (const Case &c : cases) {
        test::SheetWindow w;
        // A request with nothing but a type is enough here: the title and the cards appear before
        // any document is written.
        UnifiedSharingWidget::show(w.page, {.shareType = c.type});
        auto *sheet = w.sheetContent<UnifiedSharingWidget>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QLabel *>("sharingTitle")->text(), c.title);
        for (const char *card :
            {"sharePrintCard", "shareAppsCard", "shareExportCard", "sharePreviewCard"})
            EXPECT_TRUE(sheet->findChild<QPushButton *>(card)) << card;
    }
}

TEST(UnifiedSharingWidget, PrintClosesTheSheetOnlyOnceTheDocumentOpened)
{
    test::SheetWindow w;
    SharingOpener opener;
    UnifiedSharingWidget::show(w.page, sharingLedger());
    tapCard(w, "sharePrintCard");
    // Waiting for the sheet to close comes first, because the opened file and the message are
    // checked once, without waiting.
    QTRY_COMPARE(w.openSheets(), 0);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(QFileInfo(opener.opened.first()).fileName(), "ledger_Cash-in-hand.pdf");
    // The request says "Cash-in-hand"; the PDF prints it in capitals, while the file name above
    // keeps the spelling.
    EXPECT_TRUE(test::PdfPages::ofFile(opener.opened.first()).text().contains("CASH-IN-HAND"));
    EXPECT_TRUE(w.messages().contains("Opened in the PDF viewer"));

    // The first sheet is gone by now, so the count of 1 below can only be the sheet whose document
    // was refused.
    opener.opens = false;
    UnifiedSharingWidget::show(w.page, sharingLedger());
    tapCard(w, "sharePrintCard");
    QTRY_VERIFY(w.messages().contains(
        "Print failed: Exception: No application could open ledger_Cash-in-hand.pdf"));
    EXPECT_EQ(w.openSheets(), 1);
}

TEST(UnifiedSharingWidget, AFailureLeavesTheSheetOpenForAnotherTry)
{
    test::SheetWindow w;
    SharingOpener opener;
    DocumentRequest request = sharingLedger();
    request.accountName.reset();
    UnifiedSharingWidget::show(w.page, request);
    tapCard(w, "sharePrintCard");
    QTRY_VERIFY(w.messages().contains("Print failed: Exception: Missing required ledger data"));
    EXPECT_EQ(w.openSheets(), 1);
    EXPECT_TRUE(w.sheetContent<UnifiedSharingWidget>());
    // The same sheet is used again, which shows that the failed print left its cards working.
    tapCard(w, "shareExportCard");
    QTRY_VERIFY(w.messages().contains("Export failed: Exception: Missing required ledger data"));
    EXPECT_EQ(w.openSheets(), 1);
    // Both attempts failed for want of the account name, before a file reached the opener.
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(UnifiedSharingWidget, ExportSaysWhereTheFileWent)
{
    test::SheetWindow w;
    UnifiedSharingWidget::show(w.page, sharingLedger());
    tapCard(w, "shareExportCard");
    QTRY_COMPARE(w.openSheets(), 0);
    const QStringList messages = w.messages();
    // Exactly one message is expected, and the path is cut out of it: what follows the prefix must
    // be the file itself.
    ASSERT_EQ(messages.size(), 1);
    const QString prefix = "Exported successfully to: ";
    ASSERT_TRUE(messages.first().startsWith(prefix)) << messages.first().toStdString();
    const QString path = messages.first().mid(prefix.size());
    EXPECT_EQ(QFileInfo(path).absolutePath(), UnifiedSharingService::exportFolder());
    EXPECT_TRUE(test::PdfPages::ofFile(path).isPdf());
}

TEST(UnifiedSharingWidget, ShareOffersTheWrittenFileToOpenOrCopy)
{
    test::SheetWindow w;
    SharingOpener opener;
    // The space in "RV 3" becomes an underscore in the file name, giving rental_voucher_RV_3.pdf.
    UnifiedSharingWidget::show(w.page,
        {.shareType = ShareType::rentalVoucher, .voucherData = Row {{"voucher_no", "RV 3"}}});
    tapCard(w, "shareAppsCard");
    QTRY_VERIFY(w.navigator->findChild<QWidget *>("shareTargetsSheet"));
    // Still one sheet, but no longer the sharing sheet: the list of targets has taken its place.
    EXPECT_EQ(w.openSheets(), 1);
    EXPECT_FALSE(w.sheetContent<UnifiedSharingWidget>());
    EXPECT_TRUE(w.messages().isEmpty());
    auto *targets = w.navigator->findChild<QWidget *>("shareTargetsSheet");
    EXPECT_EQ(targets->findChild<QLabel *>("shareTargetsFile")->text(), "rental_voucher_RV_3.pdf");

    targets->findChild<QPushButton *>("shareCopyFile")->click();
    // The clipboard owns this object, so it is read at once and not deleted here.
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->urls().size(), 1);
    EXPECT_EQ(
        QFileInfo(copied->urls().first().toLocalFile()).fileName(), "rental_voucher_RV_3.pdf");
    EXPECT_TRUE(test::PdfPages::ofFile(copied->urls().first().toLocalFile()).isPdf());
    // Copying ends the sharing: the sheet closes and the opener has not been called.
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_TRUE(opener.opened.isEmpty());
}

} // namespace
} // namespace torvane
