/*
 * Tests the chat box that answers questions about the sales figures, either through a chat
 * service, faked here, or from the figures themselves. A request needs both an endpoint, which the
 * fake supplies, and granted consent; without either, the local analysis is shown. Replies from
 * the service arrive in real time, while the box's opening and the typing out of a reply follow
 * the manual clock.
 */
#include "ui/analytics/sales_assistant_box.h"

#include "services/assistant/chat_consent.h"
#include "support/fake_chat_completion.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace torvane {
namespace {

// The box on a page of a window on a manual clock, over the figures of two sales.
class SalesAssistantBoxTest : public ::testing::Test
{
protected:
    // The figures are set by hand and have to agree with each other: 2600 + 1000 = 3600, or 1800
    // for each of 2 orders. The box gets at them through the callback, so they are filled before
    // it is made.
    void SetUp() override
    {
        cloud.signUp("assistant@example.in");
        figures.orders = 2;
        figures.revenue = 3600;
        figures.averageOrder = 1800;
        figures.customers = 1;
        figures.topCustomers = {"Rao Stores"};
        figures.sales = {{"S-2", "2026-01-03", "Rao Stores", 2600, 0, "Credit"},
            {"S-1", "2026-01-02", "Rao Stores", 1000, 0, "Credit"}};
        box = new SalesAssistantBox(
            &w.clock,
            [this] {
                return SalesAssistantTexts::Inputs {figures, "Monthly", "All", "Dashboard"};
            },
            w.page);
        box->resize(800, 420);
        box->show();
    }
    QString lastText() const
    {
        return box->entries().isEmpty() ? QString() : box->entries().last().text;
    }
    // The reply may already be recorded when the click returns, so it waits only if none is. Pass
    // false where no request goes out, or the wait would run into its limit.
    void analyse(bool waitForReply = true)
    {
        QSignalSpy answered(box, &SalesAssistantBox::answered);
        QTest::mouseClick(box->findChild<QPushButton *>("tirelStartAnalysis"), Qt::LeftButton);
        if (waitForReply && answered.isEmpty()) {
            ASSERT_TRUE(answered.wait(10000));
        }
    }
    QString localAnalysis() const { return SalesAssistantTexts::localAnalysis(figures); }

    test::TestCloud cloud;
    test::SheetWindow w;
    SalesAnalyticsFigures figures;
    SalesAssistantBox *box = nullptr;
};

TEST_F(SalesAssistantBoxTest, ItOpensByItselfTwoSecondsAfterTheScreen)
{
    // The window's own start-up moved the clock by 400 ms before the box was made.
    w.clock.advance(1999);
    EXPECT_FALSE(box->isExpanded());
    w.clock.advance(1);
    EXPECT_TRUE(box->isExpanded());
    box->toggle();
    EXPECT_FALSE(box->isExpanded());
}

TEST_F(SalesAssistantBoxTest, TheReplyToTheSummaryIsTypedOutAtThirtyMilliseconds)
{
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(test::FakeChatCompletion::reply("Badhiya!"));
    analyse();
    ASSERT_EQ(fake.questions().size(), 1);
    EXPECT_EQ(fake.questions().first(),
        SalesAssistantTexts::analysisPrompt(
            SalesAssistantTexts::context({figures, "Monthly", "All", "Dashboard"})));
    EXPECT_TRUE(box->entries().last().typing);
    EXPECT_EQ(lastText(), "");
    // Each 30 ms adds one letter: B at 30, all 8 letters at 240, and one more step at 270 ends the
    // typing.
    w.clock.advance(30);
    EXPECT_EQ(lastText(), "B");
    w.clock.advance(30 * 7);
    EXPECT_EQ(lastText(), "Badhiya!");
    w.clock.advance(30);
    EXPECT_FALSE(box->entries().last().typing);
}

TEST_F(SalesAssistantBoxTest, AnEmptyReplyIsAnsweredFromTheFiguresTypedOut)
{
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(test::FakeChatCompletion::reply(""));
    analyse();
    w.clock.advance(30);
    EXPECT_EQ(lastText(), localAnalysis().left(1));
    w.clock.advance(30 * localAnalysis().size());
    EXPECT_EQ(lastText(), localAnalysis());
}

TEST_F(SalesAssistantBoxTest, AFailedRequestShowsTheApologyAndTheLocalAnswerAtOnce)
{
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    // The status is 200, so it is the unreadable body that makes this a failure.
    fake.answer({200, "not json"});
    analyse();
    EXPECT_EQ(lastText(), SalesAssistantTexts::kAnalysisApology + localAnalysis());
    EXPECT_FALSE(box->entries().last().typing);
}

TEST_F(SalesAssistantBoxTest, NothingIsSentWithoutAnEndpointOrWithoutConsent)
{
    // Runs before the fake exists. Without an endpoint there is nothing to consent to, so no sheet
    // opens; once the fake is made, the same click asks first.
    analyse(false); // no chat endpoint in this installation
    EXPECT_EQ(lastText(), localAnalysis());
    EXPECT_EQ(w.openSheets(), 0);

    test::FakeChatCompletion fake;
    analyse(false);
    ASSERT_EQ(w.openSheets(), 1);
    QTest::mouseClick(w.navigator->findChild<QPushButton *>("tirelAskNo"), Qt::LeftButton);
    EXPECT_EQ(lastText(), localAnalysis());
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(SalesAssistantBoxTest, QuestionsAreTrimmedBlankOnesIgnoredAndEachReplyKeepsItsPlace)
{
    box->send("   ");
    EXPECT_TRUE(box->entries().isEmpty());
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(test::FakeChatCompletion::reply("Jawab"));
    QSignalSpy answered(box, &SalesAssistantBox::answered);
    box->send("  total kitna?  ");
    box->send("customers?");
    // The count is checked before each wait, because wait sees only signals still to come.
    while (answered.size() < 2)
        ASSERT_TRUE(answered.wait(10000));
    ASSERT_EQ(box->entries().size(), 4);
    EXPECT_EQ(box->entries()[0].text, "total kitna?");
    // The two requests run side by side, so they may reach the service in either order.
    EXPECT_TRUE(fake.questions().join('|').contains("User ka question: \"total kitna?\"."));
    // Jawab takes 5 letters and a closing step, 6 * 30 = 180 ms; twice that covers both replies
    // even if they are typed one after the other. Each must stand below its own question,
    // whichever arrived first.
    w.clock.advance(30 * 6 * 2);
    EXPECT_EQ(box->entries()[1].text, "Jawab");
    EXPECT_EQ(box->entries()[2].text, "customers?");
    EXPECT_EQ(box->entries()[3].text, "Jawab");
}

} // namespace
} // namespace torvane
