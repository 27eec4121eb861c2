/*
 * Follows the recovery of an organization password: account credentials are confirmed, an
 * organization is picked, and eight new digits are stored through a second sheet. The fixture
 * prepares an account, its organization and the old digits in a TestCloud, then stacks the tested
 * sheet on top of another one. Finishing the last step has to close that lower sheet as well, so
 * the tests keep a guarded pointer to it.
 */
#include "ui/signin/forgot_password_sheet.h"

#include "cloud/client/supabase_service.h"
#include "services/base/organization_service.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/signin/new_password_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class ForgotPasswordSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("asha@example.in");
        db().from("organizations_metadata")
            .insert(Row {
                {"kbz_id", "K"}, {"company_name", "Asha Traders"}, {"industry_type", "Retail"}})
            .execute();
        // The old digits have to be stored first, so that a test can show whether they still open
        // the organization.
        ASSERT_TRUE(OrganizationService::setOrganizationPassword("K", "12345678"));
        navigator.resize(900, 800);
        navigator.push(new QWidget);
        navigator.show();
        navigator.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
        // A plain widget serves as the lower sheet's content. The tested sheet opens on top of it
        // and is given the lower sheet, which has to be closed at the end.
        auto *beneath = new QWidget;
        passwordSheet = BottomSheet::open(navigator.currentPage(), beneath);
        BottomSheet::open(beneath, sheet = new ForgotPasswordSheet(passwordSheet));
    }
    // The throttle is reached through a static call and is not part of the fixture, so a wrong try
    // in one test could carry over; a recorded success for "K" ends the count.
    void TearDown() override { OrganizationService::passwordThrottle().recordSuccess("K"); }

    // A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void confirm(const QString &email, const QString &password)
    {
        sheet->findChild<QLineEdit *>("forgotEmail")->setText(email);
        sheet->findChild<QLineEdit *>("forgotPassword")->setText(password);
        sheet->findChild<QPushButton *>("forgotContinue")->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !sheet->busy(); }));
    }

    test::TestCloud cloud;
    Navigator navigator;
    // A QPointer turns null if the sheet is deleted on closing, so it can still be tested
    // afterwards.
    QPointer<BottomSheet> passwordSheet;
    ForgotPasswordSheet *sheet = nullptr;
};

TEST_F(ForgotPasswordSheetTest, WrongOrBlankCredentialsShowTheirTextAndKeepTheForm)
{
    struct Case
    {
        const char *email;
        const char *password;
        const char *error;
    };
    // Spaces alone count as blank in either field. Only the third pair is complete enough to be
    // tried as credentials.
    const Case cases[] = {
        {"  ", "secret-123", "Please enter both email and password"},
        {"asha@example.in", "   ", "Please enter both email and password"},
        {"asha@example.in", "wrong-pass", "Invalid credentials"},
    };
    for (const Case &c : cases) {
        confirm(c.email, c.password);
        EXPECT_EQ(sheet->findChild<QLabel *>("forgotError")->text(), c.error);
        EXPECT_EQ(sheet->findChild<QLabel *>("forgotTitle")->text(), "Forgot Password");
    }
    // Failed confirmations must not sign out the account that SetUp signed up.
    EXPECT_EQ(SupabaseService::getCurrentUserEmail(), "asha@example.in");
}

TEST_F(ForgotPasswordSheetTest, NewDigitsReplaceTheOldAndBothSheetsClose)
{
    // The spaces around the address must not stop the credentials from matching.
    confirm(" asha@example.in ", "secret-123");
    EXPECT_EQ(sheet->findChild<QLabel *>("forgotTitle")->text(), "Select Organization");
    auto *card = sheet->findChild<QPushButton *>("recoveryOrganization0");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->text().startsWith("Asha Traders\nID: K   [Retail]"));
    card->click();

    auto *next = navigator.findChild<NewPasswordSheet *>("newPasswordSheet");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->findChild<QLabel *>("newPasswordOrganization")->text(), "Asha Traders");
    auto *update = next->findChild<QPushButton *>("updatePasswordButton");
    // Seven digits do nothing; a letter is refused; each digit moves the focus on.
    next->findChild<QLineEdit *>("newDigit0")->setFocus();
    // Keys go to the focused widget, so the digits spread over the boxes only if the row moves the
    // focus itself.
    auto type = [](const QString &keys) {
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    };
    // The "a" is dropped and 8765432 fills boxes 0 to 6. Calling click() does not take the focus,
    // so the "1" typed later lands in box 7 and completes 87654321.
    type("a8765432");
    update->click();
    EXPECT_FALSE(next->busy());
    EXPECT_TRUE(OrganizationService::verifyOrganizationPassword("K", "12345678"));
    type("1");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "newDigit7");
    update->click();
    // A deleted sheet and a finished one both count as closed.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return passwordSheet.isNull() || passwordSheet->isFinished(); }));
    QStringList shown;
    for (QLabel *label : navigator.findChildren<QLabel *>("messageText"))
        shown << label->text();
    EXPECT_TRUE(shown.contains("Password updated successfully. Please try logging in again."));
    EXPECT_TRUE(OrganizationService::verifyOrganizationPassword("K", "87654321"));
    EXPECT_FALSE(OrganizationService::verifyOrganizationPassword("K", "12345678"));
}

} // namespace
} // namespace torvane
