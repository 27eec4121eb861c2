/*
 * Drives the electricity bill screen through its own widgets, then compares what the labels show
 * with the rows the screen holds. Tests of the screen start from open(), which pushes it onto the
 * fixture's window, and reach its parts by field key or object name. The validators and the
 * reminder rule are static, so their cases run without a window. What is pinned down is mostly
 * state that must change or survive together: the form after a bill is added, the two section
 * switches, and the values taken from the organization.
 */
#include "ui/workforce/window_electricity_bill_screen.h"

#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "support/text_contrast.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class ElectricityBillTest : public ::testing::Test
{
protected:
    WindowElectricityBillScreen *open(const Row &organization = {})
    {
        auto *screen = new WindowElectricityBillScreen(organization);
        window.navigator->push(screen);
        // Time in the test window is moved by hand, so whatever the push schedules within the
        // first 400 has run before a test touches the screen.
        window.clock.advance(400);
        return screen;
    }
    // Replaces the field's text with real key events, so input passes through the line edit as a
    // user's typing would. Clearing first matters because keyClicks adds to what is already there.
    static void type(WindowElectricityBillScreen *screen, const char *key, const QString &text)
    {
        QLineEdit *line = screen->field(key)->lineEdit();
        line->clear();
        QTest::keyClicks(line, text);
    }
    // Gathers the text of the labels sharing one object name, in child order. That order is part
    // of what the tests compare, so the bill rows must be built in the order they are listed. A
    // name that matches nothing gives an empty list.
    static QStringList texts(WindowElectricityBillScreen *screen, const char *objectName)
    {
        QStringList out;
        for (QLabel *label : screen->findChildren<QLabel *>(objectName))
            out << label->text();
        return out;
    }

    // Members are destroyed in reverse order, so the window and what it owns go while the cloud
    // still exists. Keep the cloud declared first.
    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(ElectricityBillTest, OpensWithTheTwoExampleBillsMarkedSampleAndSaysNothingIsKept)
{
    WindowElectricityBillScreen *screen = open();
    EXPECT_EQ(texts(screen, "billNumber"), QStringList({"EB-001", "EB-002"}));
    EXPECT_EQ(texts(screen, "billStatus"), QStringList({"Paid", "Pending"}));
    EXPECT_EQ(texts(screen, "billKNumber"), QStringList({"K. Number: 12345", "K. Number: 12346"}));
    // A paid bill's chip is green, a pending one's orange, in the look in force.
    AppStyleSheet::apply(false);
    // Polishing resolves the style sheet for the chip before it is drawn. The colour is then read
    // from the painted image, so a rule that is set but not rendered would fail here.
    const auto chipFill = [screen](int at) {
        QLabel *chip = screen->findChildren<QLabel *>("billStatus").value(at);
        chip->ensurePolished();
        const QImage image = chip->grab().toImage();
        return test::drawnColours(image, image.rect()).background;
    };
    // Index 0 is the paid bill and 1 the pending one, as in the status list above. The flag must
    // match the one given to AppStyleSheet::apply, or the expected fill comes from the other look.
    EXPECT_EQ(chipFill(0), AppTheme::color(AppTheme::Role::PositiveFill, false));
    EXPECT_EQ(chipFill(1), AppTheme::color(AppTheme::Role::WarningFill, false));
    EXPECT_EQ(screen->findChildren<QLabel *>("sampleBadge").size(), 2);
    EXPECT_TRUE(
        screen->findChild<QLabel *>("billsNotSavedNote")->text().contains("nothing is saved"));
}

TEST(ElectricityBillRules, MobileAndEmailAreCheckedAsTyped)
{
    // An empty error means the text is accepted. The cases sit on the edges of each rule: nine and
    // eleven digits fail, and " 987654321" fails although it is ten characters long, because the
    // space is not trimmed away. For email, the endings "co" and "info" pass while "c" and "store"
    // do not.
    const struct
    {
        const char *text;
        QString (*check)(const QString &);
        const char *error;
    } cases[] = {{"9876543210", WindowElectricityBillScreen::mobileError, ""},
        {"987654321", WindowElectricityBillScreen::mobileError, "Mobile number must be 10 digits"},
        {"98765432101", WindowElectricityBillScreen::mobileError,
            "Mobile number must be 10 digits"},
        {"98765abcde", WindowElectricityBillScreen::mobileError, "Mobile number must be 10 digits"},
        {" 987654321", WindowElectricityBillScreen::mobileError, "Mobile number must be 10 digits"},
        {"", WindowElectricityBillScreen::mobileError, "Mobile number is required"},
        {"asha@traders.c", WindowElectricityBillScreen::emailError, "Enter valid email"},
        {"asha@traders.co", WindowElectricityBillScreen::emailError, ""},
        {"a.sha-1@mail.traders.info", WindowElectricityBillScreen::emailError, ""},
        {"asha@traders.store", WindowElectricityBillScreen::emailError, "Enter valid email"},
        {"asha traders@x.in", WindowElectricityBillScreen::emailError, "Enter valid email"},
        {"", WindowElectricityBillScreen::emailError, "Email is required"},
        {"", WindowElectricityBillScreen::nameError, "Name is required"}};
    for (const auto &c : cases)
        EXPECT_EQ(c.check(c.text), c.error) << c.text;
    // A reminder that is on with no days typed falls back to 1. One that is off gives no value at
    // all, even if a number is still in the field.
    EXPECT_EQ(WindowElectricityBillScreen::reminderDays(true, ""), 1);
    EXPECT_EQ(WindowElectricityBillScreen::reminderDays(true, "3"), 3);
    EXPECT_EQ(WindowElectricityBillScreen::reminderDays(false, "3"), std::nullopt);
}

TEST_F(ElectricityBillTest, AnAddedBillIsListedLastAndTheFormStartsAfresh)
{
    WindowElectricityBillScreen *screen = open();
    // Pressing the button on an untouched form must mark the fields together instead of stopping
    // at the first error, and must leave the two example bills as they are.
    screen->findChild<QPushButton *>("addBillButton")->click();
    EXPECT_EQ(screen->field("name")->errorText(), "Name is required");
    EXPECT_EQ(screen->field("email")->errorText(), "Email is required");
    EXPECT_EQ(screen->bills().size(), 2);

    type(screen, "name", "Asha Traders");
    type(screen, "mobile", "9876543210");
    type(screen, "email", "asha@traders.in");
    screen->setExpenseAccount("Office Rent");
    // The days field is left blank here, so the stored bill should get the fallback of 1.
    screen->findChild<QCheckBox *>("reminderSwitch")->click();
    EXPECT_TRUE(screen->field("reminderDays")->isVisible());
    screen->findChild<QPushButton *>("addBillButton")->click();
    ASSERT_EQ(screen->bills().size(), 3);
    const Row bill = screen->bills().last();
    // A bill number is optional and stays blank. That is why the success message below has two
    // spaces between "Bill" and "added".
    EXPECT_EQ(bill.value("billNumber"), "");
    EXPECT_EQ(bill.value("status"), "Pending");
    EXPECT_EQ(bill.value("reminderDays"), 1);
    EXPECT_EQ(bill.value("expenseAccount"), "Office Rent");
    EXPECT_TRUE(window.messages().contains("Bill  added successfully!"));
    EXPECT_EQ(screen->frame()->currentIndex(), 1);
    EXPECT_EQ(texts(screen, "billKNumber").last(), "K. Number: ");
    // After a successful add the form returns to its defaults: empty name, the usual expense
    // account, reminder off, bill date today and due date 30 days later.
    EXPECT_TRUE(screen->field("name")->text().isEmpty());
    EXPECT_EQ(screen->expenseAccount(), "Water & Electricity Expenses");
    EXPECT_FALSE(screen->reminderEnabled());
    EXPECT_EQ(screen->billDate().date(), QDate::currentDate());
    EXPECT_EQ(screen->dueDate().date(), QDate::currentDate().addDays(30));

    type(screen, "name", "Ravi");
    type(screen, "mobile", "9876543210");
    type(screen, "email", "ravi@traders.in");
    // The reset has switched the reminder off, so the 5 put in its field must not reach the bill,
    // whose reminderDays stays null.
    screen->field("reminderDays")->setText("5");
    screen->findChild<QPushButton *>("addBillButton")->click();
    EXPECT_TRUE(screen->bills().last().value("reminderDays").isNull());
}

TEST_F(ElectricityBillTest, TheTwoSectionSwitchesKeepExactlyOneSectionOpen)
{
    WindowElectricityBillScreen *screen = open();
    auto *add = screen->findChild<QCheckBox *>("addBillSwitch");
    auto *pay = screen->findChild<QCheckBox *>("payBillSwitch");
    // Typed before any switching, to show at the end that hiding the add section does not clear
    // its form.
    type(screen, "name", "Kept");
    QTest::mouseClick(pay, Qt::LeftButton);
    EXPECT_FALSE(screen->addSectionShown());
    EXPECT_FALSE(add->isChecked());
    EXPECT_TRUE(screen->findChild<QWidget *>("paymentComingSoon")->isVisible());
    // A second click on a plain check box would turn it off and leave both sections closed. The
    // section already open has to stay on instead.
    QTest::mouseClick(pay, Qt::LeftButton);
    EXPECT_TRUE(pay->isChecked());
    EXPECT_FALSE(screen->addSectionShown());
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(screen->addSectionShown());
    EXPECT_FALSE(pay->isChecked());
    EXPECT_EQ(screen->field("name")->text(), "Kept");
}

TEST_F(ElectricityBillTest, OrganizationDetailsFillTheFormWithoutInventingAnyValue)
{
    // The row has no email, so that field must stay empty after loading while name and mobile are
    // filled.
    WindowElectricityBillScreen *screen
        = open(Row {{"organizationName", "Asha Traders"}, {"telNo", "0801234567"}});
    screen->findChild<QPushButton *>("defaultOrganizationButton")->click();
    EXPECT_EQ(screen->field("name")->text(), "Asha Traders");
    EXPECT_EQ(screen->field("mobile")->text(), "0801234567");
    EXPECT_EQ(screen->field("email")->text(), "");
    EXPECT_EQ(screen->field("reference")->text(), "Organization");
    EXPECT_TRUE(window.messages().contains("Organization details loaded successfully!"));

    WindowElectricityBillScreen *bare = open();
    bare->loadOrganizationDetails();
    EXPECT_EQ(bare->field("name")->text(), "Default Organization");
    EXPECT_EQ(bare->field("mobile")->text(), "");
}

} // namespace
} // namespace torvane
