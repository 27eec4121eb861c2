/*
 * Measures whether the texts of the voucher sheet stand out enough from what lies behind them. One
 * test takes three voucher types through the light and the dark look, and in both through the
 * simple and the detailed layout, so twelve states are measured. The look is set before the window
 * is built, and poor texts are reported without stopping the run.
 */
#include "ui/documents/voucher_bottom_sheet.h"
#include "ui/documents/voucher_view_screen.h"
#include "ui/foundation/app_style_sheet.h"

#include "support/sheet_window.h"
#include "support/text_contrast.h"

#include <QCheckBox>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Emoji and arrows draw as pictures: only texts with a letter or a figure are measured.
bool documentWords(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// ADD_FAILURE does not return, so one run lists the poor texts of the whole sheet, with ratio and
// colours.
void reportPoorDocumentTexts(QWidget *root, const std::string &what, bool dark)
{
    for (const test::PoorText &poor : test::poorTexts(root))
        if (documentWords(poor.text))
            ADD_FAILURE() << what << (dark ? " (dark): " : " (light): ") << poor.text.toStdString()
                          << " (" << poor.objectName.toStdString() << ") at " << poor.ratio
                          << ":1, " << poor.drawn.ink.name().toStdString() << " on "
                          << poor.drawn.background.name().toStdString();
}

Row voucherEntry(const char *account, double debit, double credit, int order)
{
    return {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit},
        {"entry_order", order}, {"short_narration", "Counter sale"}};
}

// Without a voucher number the sheet shows what it was given at once, without a read.
TEST(DocumentsContrast, TheVoucherViewReadsSimpleAndDetailedInTheLightAndTheDarkLook)
{
    for (const char *type : {"Receipt", "Payment", "Journal"}) {
        const Row voucher {{"voucherType", type}, {"date", "2024-04-01"}, {"debit", 1500.0},
            {"credit", 1500.0}, {"narration", "Counter sale"},
            {"entries",
                QVariantList {
                    voucherEntry("Cash", 1500, 0, 0), voucherEntry("Sales", 0, 1500, 1)}}};
        for (bool dark : {false, true}) {
            AppStyleSheet::apply(dark);
            test::SheetWindow w;
            w.window.resize(1000, 900);
            w.navigator->setGeometry(0, 0, 1000, 900);
            VoucherViewScreen::showAsBottomSheet(w.page, voucher, {{"organizationId", "KBZ1"}});
            w.clock.advance(400);
            auto *sheet = w.sheetContent<VoucherBottomSheet>();
            ASSERT_NE(sheet, nullptr) << type;
            // The last open sheet is the one just shown; measuring its outer widget takes in its
            // frame as well as its content.
            QWidget *shown = w.navigator->openSheets().last();
            reportPoorDocumentTexts(shown, std::string(type) + " simple", dark);
            QTest::mouseClick(sheet->findChild<QCheckBox *>("voucherDetailSwitch"), Qt::LeftButton);
            // Widgets released with deleteLater stay children until this event is handled, so
            // texts of the simple layout could otherwise be measured again as detailed ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w.clock.advance(400);
            reportPoorDocumentTexts(shown, std::string(type) + " detailed", dark);
        }
    }
    // The look outlives the windows, so the light one is put back for the tests that follow.
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
