/*
 * Checks the sheet that shows billing, dealer and party details in read-only fields and leaves the
 * choosing to callbacks. A form owns the text controllers and counts the callbacks, and a helper
 * opens the sheet on it with the two types under test. Taps on a field then show up as counts,
 * while text set on a controller shows up in its field. The billing type decides whether the party
 * can be tapped, and the dealer type decides the line of explanation.
 */
#include "ui/pickers/billing_shipping_controller_bottom_sheet.h"

#include "support/sheet_window.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/text_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The sheet receives pointers to these controllers, so the fields and the test share the same
// text.
struct Form
{
    TextController billing, dealer, party, address, state, mobile, email, gstin;
    int billingCalls = 0, dealerCalls = 0, partyCalls = 0;
};

// Each type is given twice, as controller text and as an argument, and the two agree at opening.
// That lets a test change the controller alone afterwards and see which parts follow it.
BillingShippingControllerBottomSheet *open(
    test::SheetWindow &w, Form &f, const QString &billing, const QString &dealer)
{
    f.billing.setText(billing);
    f.dealer.setText(dealer);
    BillingShippingControllerBottomSheet::show(w.page, billing, dealer,
        {&f.billing, &f.dealer, &f.party, &f.address, &f.state, &f.mobile, &f.email, &f.gstin},
        {[&f] { ++f.billingCalls; }, [&f] { ++f.dealerCalls; },
            [&f] {
                // Filling in the party imitates a real choice, so a second tap meets a field that
                // already has text.
                ++f.partyCalls;
                f.party.setText("Shipping Party");
            }});
    return w.sheetContent<BillingShippingControllerBottomSheet>();
}

// The click goes to the box around the line edit, which is the part that answers a tap.
void tap(QWidget *sheet, const char *name)
{
    QTest::mouseClick(
        sheet->findChild<CentralizedTextField *>(name)->findChild<QWidget *>("fieldBox"),
        Qt::LeftButton);
}

TEST(BillingShippingControllerBottomSheet, PartyIsChosenOnlyWhenBillingAndShippingDiffer)
{
    struct Case
    {
        const char *billing;
        int partyCalls;
        const char *hint;
    } cases[] = {{"As Selected Party", 0, "Selected party name"},
        {"Billing/Shipping", 2, "Select party"}, {"billing/shipping", 0, "Selected party name"}};
    // The comparison is exact: "billing/shipping" in small letters behaves like "As Selected
    // Party", with no suffix and no party callback. For "Billing/Shipping" two taps give two
    // calls, so a party already filled in can still be replaced.
    for (const Case &c : cases) {
        test::SheetWindow w;
        Form f;
        auto *sheet = open(w, f, c.billing, "Registered");
        auto *party = sheet->findChild<CentralizedTextField *>("partyName");
        EXPECT_EQ(party->lineEdit()->placeholderText(), c.hint);
        EXPECT_EQ(bool(party->findChild<QLabel *>("fieldSuffix")), c.partyCalls > 0);
        tap(sheet, "partyName");
        tap(sheet, "partyName");
        EXPECT_EQ(f.partyCalls, c.partyCalls) << c.billing;
        tap(sheet, "billingType");
        tap(sheet, "dealerType");
        EXPECT_EQ(f.billingCalls, 1);
        EXPECT_EQ(f.dealerCalls, 1);
        for (auto *field : sheet->findChildren<CentralizedTextField *>())
            EXPECT_TRUE(field->lineEdit()->isReadOnly()) << field->objectName().toStdString();
    }
}

TEST(BillingShippingControllerBottomSheet, DealerLineFollowsTheTypeGivenAtOpening)
{
    struct Case
    {
        const char *dealer;
        const char *line;
        bool green;
    } cases[] = {{"Registered", "B2B Transaction (Input will be available)", true},
        {"Unregistered", "B2C Transaction (Input will NOT be available)", false},
        {"Composition", "Composition Transaction (Limited input available)", false},
        {"registered", "Composition Transaction (Limited input available)", false}};
    // The first two types are matched exactly and the rest share the last line, which is why
    // "registered" in small letters gets the Composition text.
    for (const Case &c : cases) {
        test::SheetWindow w;
        Form f;
        auto *sheet = open(w, f, "As Selected Party", c.dealer);
        auto *line = sheet->findChild<QLabel *>("dealerLine");
        EXPECT_EQ(line->text(), c.line);
        EXPECT_EQ(line->property("green").toBool(), c.green);
        f.dealer.setText("Registered"); // the line keeps the type it opened with
        EXPECT_EQ(line->text(), c.line);
        // Unlike the line, the field is bound to its controller and shows the new type at once.
        EXPECT_EQ(sheet->findChild<CentralizedTextField *>("dealerType")->text(), "Registered");
    }
}

} // namespace
} // namespace torvane
