/*
 * Runs the mail dashboard against a fake mail service and a manual clock, and checks it signed
 * out, signed in, without sign-in set up, and while composing. A signed-in test calls signIn()
 * before open(), so the screen finds the token when it starts. open() returns at the first settled
 * signal; the list test then advances the clock another 500 ms and waits for a second one before
 * reading the lists and figures. Compose text is held by the screen, so it outlasts a single
 * dialog.
 */
#include "ui/mail/gmail_dashboard.h"

#include "services/mail/gmail_oauth_helper.h"
#include "support/fake_mail_service.h"
#include "support/manual_clock.h"
#include "support/screen_load.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class GmailWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(1366, 768);
        m_navigator->setGeometry(0, 0, 1366, 768);
        m_window.show();
    }
    GmailDashboard *open()
    {
        auto *screen = new GmailDashboard(Row {{"organizationName", "Asha Traders"}}, &m_mailClock);
        QSignalSpy settled(screen, &GmailDashboard::settled);
        m_navigator->push(screen);
        // The clock stands still unless told to move, so advancing by zero lets work that is due
        // at once run.
        m_mailClock.advance(0);
        EXPECT_TRUE(settled.wait(10000));
        return screen;
    }
    void signIn()
    {
        // The answer has to be queued before the exchange below, which consumes it.
        m_mail.queueTokenAnswer(200, {{"access_token", "access-1"}, {"refresh_token", "r-1"}});
        ASSERT_TRUE(GmailOAuthHelper::exchangeCodeForToken("code"));
        m_mail.setProfile({{"emailAddress", "asha@example.in"}, {"messagesTotal", 100000}});
        // The one message the fake serves. Its internalDate is in milliseconds since 1970 and
        // falls on 5 March 2025, 14:07 UTC; the list test compares the date and leaves out the
        // hour, which depends on the time zone.
        m_mail.setMessages({QJsonObject {{"id", "m1"}, {"internalDate", "1741183620000"},
            {"labelIds", QJsonArray {"UNREAD"}},
            {"payload",
                QJsonObject {{"headers",
                    QJsonArray {QJsonObject {{"name", "From"}, {"value", "ravi@example.in"}},
                        QJsonObject {{"name", "Subject"}, {"value", "Re: Bill"}}}}}}}});
    }
    // Returns the topmost open sheet, or null when none is open.
    BottomSheet *sheet() const
    {
        const auto sheets = m_navigator->openSheets();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }

    test::FakeMailService m_mail;
    test::ManualClock m_mailClock;
    QWidget m_window;
    // Declared last because its initializer uses the clock and the window above. The window is its
    // parent and deletes it, and goes itself before the clock does.
    Navigator *m_navigator = new Navigator(&m_mailClock, &m_window);
};

TEST_F(GmailWindow, SignedOutItAsksToAuthenticateAndCannotCompose)
{
    GmailDashboard *screen = open();
    EXPECT_FALSE(screen->isGmailAuthenticated());
    EXPECT_TRUE(screen->findChild<QWidget *>("gmailSignedOutCard")->isVisibleTo(screen));
    EXPECT_FALSE(screen->findChild<QPushButton *>("gmailCompose")->isEnabled());
    EXPECT_EQ(test::labelText(screen, "gmailContentNote"),
        "Please authenticate with Gmail to view your emails.");
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(GmailWindow, SignedInItLoadsTheListsAndTheFigures)
{
    signIn();
    GmailDashboard *screen = open();
    EXPECT_TRUE(screen->isGmailAuthenticated());
    EXPECT_EQ(test::labelText(screen, "gmailAddressLine"), "Logged in as: asha@example.in");
    QSignalSpy settled(screen, &GmailDashboard::settled);
    m_mailClock.advance(500);
    ASSERT_TRUE(settled.wait(10000));
    // The fake gives the same message to each list, so inbox, sent and drafts make 3 and spam is
    // left out. The profile's messagesTotal of 100000 does not enter the figure.
    EXPECT_EQ(test::labelText(screen, "gmailStat_total"), "3") << "inbox, sent and drafts";
    // The message is unread in each list that returns it, yet it counts once.
    EXPECT_EQ(test::labelText(screen, "gmailStat_unread"), "1");
    EXPECT_EQ(test::labelText(screen, "gmailStat_storage"), "2.3 GB");
    EXPECT_EQ(test::labelText(screen, "gmailStorageSample"), "Sample");
    QStringList lists;
    for (const auto &request : m_mail.requests())
        if (request.path.endsWith("/messages"))
            lists << request.query;
    // The order is part of the check. %3A is an encoded colon, so the first query reads in:inbox,
    // which asks for 10 messages where the others ask for 5.
    EXPECT_EQ(lists,
        QStringList({"maxResults=10&q=in%3Ainbox", "maxResults=5&q=in%3Asent",
            "maxResults=5&q=in%3Adrafts", "maxResults=5&q=in%3Aspam"}));
    for (const char *tab : {"gmailList_Drafts", "gmailList_Spam"})
        EXPECT_EQ(screen->findChild<QListWidget *>(tab)->count(), 1) << tab;
    auto *inbox = screen->findChild<QListWidget *>("gmailList_Inbox");
    ASSERT_EQ(inbox->count(), 1);
    EXPECT_TRUE(inbox->item(0)->text().startsWith("ravi@example.in\nRe: Bill"));
    EXPECT_TRUE(inbox->item(0)->text().contains("Mar 05, 2025"));
    // Bold marks a message that carries the UNREAD label.
    EXPECT_TRUE(inbox->item(0)->font().bold());
}

// Does without the fixture, so no fake mail service stands behind the screen. Both notes then
// carry the same text, the sign-in button is disabled, and a direct call to authenticate returns
// nullopt.
TEST(GmailWindowWithoutClientId, SaysAtOnceThatSignInIsNotSetUp)
{
    test::ManualClock clock;
    QWidget window;
    auto *navigator = new Navigator(&clock, &window);
    window.resize(1366, 768);
    navigator->setGeometry(0, 0, 1366, 768);
    window.show();
    auto *screen = new GmailDashboard(Row {}, &clock);
    QSignalSpy settled(screen, &GmailDashboard::settled);
    navigator->push(screen);
    clock.advance(0);
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_EQ(test::labelText(screen, "gmailSignInNote"), GmailDashboard::notSetUpText);
    EXPECT_EQ(test::labelText(screen, "gmailContentNote"), GmailDashboard::notSetUpText);
    EXPECT_FALSE(screen->findChild<QPushButton *>("gmailAuthenticate")->isEnabled());
    EXPECT_EQ(GmailOAuthHelper::authenticateWithLocalServer(&clock), std::nullopt);
}

TEST_F(GmailWindow, ReplyPrefixesTheSubjectAndAnEmptyToKeepsTheDialog)
{
    signIn();
    GmailDashboard *screen = open();
    screen->composeReply(
        Row {{"from", "Ravi <ravi@example.in>"}, {"subject", "Re: Bill"}, {"body", "pehla"}});
    ASSERT_NE(sheet(), nullptr);
    // The prefix is added even though the subject already begins with one.
    EXPECT_EQ(sheet()->findChild<QLineEdit *>("gmailComposeSubject")->text(), "Re: Re: Bill");
    EXPECT_EQ(sheet()->findChild<QTextEdit *>("gmailComposeBody")->toPlainText(),
        "\n\n--- Original Message ---\npehla");
    // The reply filled the recipient from the sender, so it is emptied to reach the refusal.
    sheet()->findChild<QLineEdit *>("gmailComposeTo")->clear();
    QTest::mouseClick(sheet()->findChild<QPushButton *>("gmailSendEmail"), Qt::LeftButton);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_FALSE(sheet()->isFinished()) << "an empty To keeps the dialog";

    QTest::mouseClick(sheet()->findChild<QPushButton *>("gmailSaveDraft"), Qt::LeftButton);
    QStringList notices;
    // Both clicks leave notices, so the labels of all the message widgets are gathered and
    // searched as one string.
    for (const QWidget *message : m_navigator->findChildren<QWidget *>("messageComponent"))
        for (const QLabel *label : message->findChildren<QLabel *>())
            notices << label->text();
    EXPECT_TRUE(notices.join('|').contains("Please enter recipient email"));
    const bool saysKept = notices.join('|').contains(
        "Drafts are not saved: the text stays in the compose fields until this screen closes.");
    EXPECT_TRUE(saysKept);
    QCoreApplication::processEvents();
    // Opened without a reply, the dialog still shows the earlier subject, because the text was
    // kept in the screen's compose fields.
    screen->showComposeEmailDialog();
    EXPECT_EQ(sheet()->findChild<QLineEdit *>("gmailComposeSubject")->text(), "Re: Re: Bill");
}

} // namespace
} // namespace torvane
