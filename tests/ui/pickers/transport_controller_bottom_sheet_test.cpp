/*
 * Checks that the transport sheet edits the caller's own texts. TransportForm owns ten text
 * controllers and lends them to the sheet, so typing shows up in the form at once and a text set
 * by a callback shows up in the sheet. Nothing is handed over on closing, which is why the form
 * keeps its texts whether the sheet is closed by Done or popped.
 */
#include "ui/pickers/transport_controller_bottom_sheet.h"

#include "support/sheet_window.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/text_controller.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct TransportForm
{
    TextController name {"Old Transport"}, gstin {"27AAAAA0000A1Z5"}, vehicle, lr, lrDate, driver,
        driverNumber, station, pin, distance;
    // Passes pointers into this form, so it must stay in place while the sheet is open. The ten
    // have one type, so two swapped entries would still compile; the order has to match
    // Controllers.
    TransportControllerBottomSheet::Controllers controllers()
    {
        return {&name, &gstin, &vehicle, &lr, &lrDate, &driver, &driverNumber, &station, &pin,
            &distance};
    }
};

// The name must belong to a field in the sheet, as the result of findChild is used without a
// check.
QLineEdit *editor(QWidget *sheet, const char *name)
{
    return sheet->findChild<CentralizedTextField *>(name)->lineEdit();
}

void tapTransportField(QWidget *sheet, const char *name)
{
    QTest::mouseClick(
        sheet->findChild<CentralizedTextField *>(name)->findChild<QWidget *>("fieldBox"),
        Qt::LeftButton);
}

TEST(TransportControllerBottomSheet, EditsTheFormsTextsInPlaceAndKeepsThemOnAnyClose)
{
    for (const bool byDone : {true, false}) {
        test::SheetWindow w;
        TransportForm form;
        QStringList transporterCalls;
        int lrDateCalls = 0;
        // The first callback stands for picking a transporter: it gets the name and GSTIN as they
        // are now, then writes new ones into the form, and the open sheet must follow.
        TransportControllerBottomSheet::show(
            w.page, form.controllers(),
            [&](const QString &n, const QString &g) {
                transporterCalls << n + "|" + g;
                form.name.setText("Swift Logistics");
                form.gstin.setText("");
            },
            [&] {
                ++lrDateCalls;
                form.lrDate.setText("09/01/2026");
            });
        auto *sheet = w.sheetContent<TransportControllerBottomSheet>();
        EXPECT_EQ(editor(sheet, "transporterName")->text(), "Old Transport");
        QTest::keyClicks(editor(sheet, "pinCode"), "40A01");
        QTest::keyClicks(editor(sheet, "vehicleNo"), "MH12AB1234");
        EXPECT_EQ(form.pin.text(), "40A01"); // letters stay as typed
        EXPECT_TRUE(editor(sheet, "transportGstin")->isReadOnly());
        EXPECT_TRUE(editor(sheet, "lrDate")->isReadOnly());
        tapTransportField(sheet, "transporterName");
        EXPECT_EQ(transporterCalls, QStringList {"Old Transport|27AAAAA0000A1Z5"});
        EXPECT_EQ(editor(sheet, "transporterName")->text(), "Swift Logistics");
        EXPECT_EQ(editor(sheet, "transportGstin")->text(), "");
        tapTransportField(sheet, "lrDate");
        EXPECT_EQ(lrDateCalls, 1);
        EXPECT_EQ(editor(sheet, "lrDate")->text(), "09/01/2026");
        tapTransportField(sheet, "transportGstin"); // no callback of its own
        EXPECT_EQ(transporterCalls.size(), 1);
        if (byDone)
            sheet->findChild<QPushButton *>("entrySheetDone")->click();
        else
            w.navigator->pop();
        EXPECT_EQ(w.openSheets(), 0);
        EXPECT_EQ(form.vehicle.text(), "MH12AB1234");
        EXPECT_EQ(form.name.text(), "Swift Logistics");
    }
}

} // namespace
} // namespace torvane
