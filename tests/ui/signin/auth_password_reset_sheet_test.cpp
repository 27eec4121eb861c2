/*
 * Checks the sheet that requests a password reset mail, from its opening out of the sign-in dialog
 * to the refused or accepted request. The fixture walks that path once in SetUp, and send() then
 * fills the form, submits it and returns the error a user would see. Tests decide how mailing ends
 * by installing another client in SupabaseService, while TestCloud supplies the store underneath.
 */
#include "ui/signin/auth_password_reset_sheet.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/forwarding_backend.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/signin/sign_in_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The embedded store with a mail service that accepts every reset request, or refuses them.
class MailingBackend : public test::ForwardingBackend
{
public:
    using ForwardingBackend::ForwardingBackend;
    // A refusal throws before the address is recorded, so mailed holds accepted requests only.
    void resetPasswordForEmail(const QString &email) override
    {
        if (refuses)
            throw cloud::CloudError("over_email_send_rate_limit", "Email rate limit exceeded");
        mailed << email;
    }

    QStringList mailed;
    bool refuses = false;
};

class AuthPasswordResetSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        navigator.resize(900, 700);
        navigator.push(new QWidget);
        navigator.show();
        // The result callback is empty because no test here completes a sign-in.
        BottomSheet::open(navigator.currentPage(),
            new SignInDialog(false, [](const cloud::AuthResult &, const QString &) {}));
        navigator.findChild<QLineEdit *>("emailField")->setText("typed@example.in");
        navigator.findChild<QPushButton *>("forgotAccountPassword")->click();
        sheet = navigator.findChild<AuthPasswordResetSheet *>("authPasswordResetSheet");
    }

    // The address goes in untrimmed, so trimming is left to the sheet. The wait keeps the event
    // loop running until the request has ended. An error text counts only while its label is
    // shown, and an empty result means no error.
    QString send(const QString &email)
    {
        sheet->findChild<QLineEdit *>("resetEmail")->setText(email);
        sheet->findChild<QPushButton *>("sendResetLink")->click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet->busy(); }));
        auto *error = sheet->findChild<QLabel *>("resetError");
        return error->isVisibleTo(sheet) ? error->text() : QString();
    }

    // The cloud is declared before the navigator, so the widgets are destroyed first, while the
    // store still exists. The sheet pointer does not own anything; the widget tree does.
    test::TestCloud cloud;
    Navigator navigator;
    AuthPasswordResetSheet *sheet = nullptr;
};

TEST_F(AuthPasswordResetSheetTest, OpensFromTheDialogWithoutWhatWasTyped)
{
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLineEdit *>("resetEmail")->text(), "");
    // The sheet holding the sign-in dialog must be finished, and the one holding the reset form
    // must still be open.
    for (BottomSheet *open : navigator.findChildren<BottomSheet *>())
        EXPECT_EQ(open->isFinished(), open->findChild<SignInDialog *>() != nullptr);
}

TEST_F(AuthPasswordResetSheetTest, EmbeddedStoreRefusesAndNothingClaimsASentMail)
{
    EXPECT_EQ(send("   "), "Please enter your email address");
    EXPECT_EQ(send(" asha@example.in "),
        "Reset e-mails are not available for accounts kept on this computer.");
    EXPECT_FALSE(sheet->sent());
    // After a refusal the field keeps the text exactly as typed, spaces included, ready for
    // another try.
    EXPECT_EQ(sheet->findChild<QLineEdit *>("resetEmail")->text(), " asha@example.in ");
    EXPECT_THROW(SupabaseService::resetPasswordForEmail("asha@example.in"), std::exception);

    auto backend = std::make_shared<MailingBackend>(cloud.backend());
    backend->refuses = true;
    // The client is replaced while the sheet is already open, so the sheet must look it up when
    // sending. The text of the thrown error is not shown; a fixed sentence takes its place.
    SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
    EXPECT_EQ(send("asha@example.in"), "Failed to send reset link. Please check your email.");
    EXPECT_FALSE(sheet->sent());
}

TEST_F(AuthPasswordResetSheetTest, AnAcceptedRequestShowsTheSentViewForTheTrimmedAddress)
{
    auto backend = std::make_shared<MailingBackend>(cloud.backend());
    SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
    EXPECT_EQ(send("  asha@example.in "), "");
    EXPECT_TRUE(sheet->sent());
    // Comparing the whole list also proves that one click sent one request.
    EXPECT_EQ(backend->mailed, QStringList {"asha@example.in"});
    EXPECT_TRUE(sheet->findChild<QLabel *>("resetSentTitle")->isVisibleTo(sheet));
    sheet->findChild<QPushButton *>("resetDone")->click();
    EXPECT_TRUE(BottomSheet::of(sheet)->isFinished());
}

} // namespace
} // namespace torvane
