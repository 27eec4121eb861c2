/*
 * Checks the broker sheet, where name and number are filled by a callback and the commission is
 * typed by hand. The controllers are shared between the test and the sheet, so what the callback
 * writes appears in the fields and what is typed can be read back.
 */
#include "ui/pickers/broker_controller_bottom_sheet.h"

#include "support/sheet_window.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/text_controller.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(BrokerControllerBottomSheet, BrokerComesFromTheCallbackAndCommissionStaysAsTyped)
{
    test::SheetWindow w;
    TextController name, number, commission {"2"};
    QStringList calls;
    // While this is false the callback only records its arguments, as if the user had left the
    // broker list without choosing.
    bool choose = false;
    BrokerControllerBottomSheet::show(
        w.page, &name, &number, &commission, [&](const QString &n, const QString &c) {
            calls << n + "|" + c;
            if (choose) {
                name.setText("Ravi Agencies");
                number.setText("9876500001");
            }
        });
    auto *sheet = w.sheetContent<BrokerControllerBottomSheet>();
    auto field = [sheet](const char *n) { return sheet->findChild<CentralizedTextField *>(n); };
    EXPECT_TRUE(field("brokerName")->lineEdit()->isReadOnly());
    EXPECT_TRUE(field("brokerNumber")->lineEdit()->isReadOnly());
    QWidget *box = field("brokerName")->findChild<QWidget *>("fieldBox");
    QTest::mouseClick(box, Qt::LeftButton); // no choice: both stay empty
    EXPECT_EQ(name.text(), "");
    choose = true;
    QTest::mouseClick(box, Qt::LeftButton);
    // The arguments are the name and number at the moment of the tap. They are empty both times,
    // because the first call wrote nothing and the second is recorded before it fills them in.
    EXPECT_EQ(calls, QStringList({"|", "|"}));
    EXPECT_EQ(field("brokerNumber")->text(), "9876500001");
    QLineEdit *rate = field("commission")->lineEdit();
    rate->clear();
    // Letters and a value above 100 reach the controller unchanged, so the field neither filters
    // nor limits the commission.
    QTest::keyClicks(rate, "150abc");
    EXPECT_EQ(commission.text(), "150abc");
    sheet->findChild<QPushButton *>("entrySheetDone")->click();
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(name.text(), "Ravi Agencies");
}

} // namespace
} // namespace torvane
