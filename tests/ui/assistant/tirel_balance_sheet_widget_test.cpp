/*
 * Drives the balance sheet panel inside a shown window and reads the result back through object
 * names, properties and the panel's own getters. The fixture builds the panel for one
 * organization, not collapsed by its constructor flag, and pushes it on a navigator. Both use one
 * manual clock, so typed text moves on only when a test advances that clock. Scoring and requests
 * finish in real time instead, and tests poll for them with qWaitFor.
 */
#include "ui/assistant/tirel_balance_sheet_widget.h"

#include "services/assistant/chat_consent.h"
#include "support/fake_chat_completion.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"
#include "ui/foundation/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class TirelPanelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cloud.signUp("panel@example.in");
        m_window.resize(1200, 800);
        m_navigator->setGeometry(0, 0, 1200, 800);
        m_window.show();
        m_panel
            = new TirelBalanceSheetWidget(Row {{"organizationId", "org-bs"}}, false, &m_panelClock);
        m_navigator->push(m_panel);
    }

    test::TestCloud m_cloud;
    test::ManualClock m_panelClock;
    QWidget m_window;
    // The navigator is a child of the window and takes the clock, so both must be declared above
    // it. The window is also destroyed before the clock its children use.
    Navigator *m_navigator = new Navigator(&m_panelClock, &m_window);
    TirelBalanceSheetWidget *m_panel = nullptr;
};

TEST(TirelBalanceSheetWidget, ColoursTheScoreByItsBand)
{
    // 80 and 60 are the lowest scores of their bands: 79 is already a warning and 59 already
    // negative.
    EXPECT_STREQ(TirelBalanceSheetWidget::scoreTone(80), "positive");
    EXPECT_STREQ(TirelBalanceSheetWidget::scoreTone(79), "warning");
    EXPECT_STREQ(TirelBalanceSheetWidget::scoreTone(60), "warning");
    EXPECT_STREQ(TirelBalanceSheetWidget::scoreTone(59), "negative");
}

TEST_F(TirelPanelWindow, OpensCollapsedWithoutAScoreOrARequest)
{
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    // Gives a request 50 ms of real time to show up, so the empty list below means that none was
    // started.
    QTest::qWait(50);
    EXPECT_FALSE(m_panel->isExpanded());
    EXPECT_TRUE(m_panel->healthScore().isEmpty());
    EXPECT_FALSE(m_panel->findChild<QLabel *>("tirelBsGradeChip")->isVisibleTo(m_panel));
    EXPECT_TRUE(m_panel->findChild<QWidget *>("tirelBsCollapsed")->isVisibleTo(m_panel));
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(TirelPanelWindow, StartAnalysisScoresAndTypesTheRuleBasedAnalysisWithoutAService)
{
    m_panel->findChild<QPushButton *>("tirelBsExpand")->click();
    m_panel->findChild<QPushButton *>("tirelBsStart")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_panel->healthScore().isEmpty(); }, 5000));
    EXPECT_EQ(m_panel->healthScore().value("score").toInt(), 40);
    EXPECT_TRUE(m_panel->findChild<QLabel *>("tirelBsGradeChip")->text().endsWith("D"));
    EXPECT_EQ(m_panel->findChild<QLabel *>("tirelBsScoreBadge")->text(), "40");
    EXPECT_EQ(m_panel->findChild<QLabel *>("tirelBsScoreBadge")->property("fill"), "negative");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll moves the typing on by 20 ms and stops at the first shown text.
            m_panelClock.advance(20);
            return !m_panel->displayedText().isEmpty();
        },
        5000));
    // 20 * 3000 is 60,000 ms in one step, enough for the last line to be typed before the ending
    // is checked.
    m_panelClock.advance(20 * 3000);
    EXPECT_TRUE(
        m_panel->displayedText().startsWith("📊 **Comprehensive Balance Sheet Analysis**\n"));
    EXPECT_TRUE(m_panel->displayedText().endsWith("actual data*\n"));
}

TEST_F(TirelPanelWindow, AChipAsksItsLabelInLowerCase)
{
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    m_panel->findChild<QPushButton *>("tirelBsExpand")->click();
    auto *blank = m_panel->findChild<QLineEdit *>("tirelBsQuestion");
    // A question of spaces only is neither sent nor cleared by Return.
    blank->setText("   ");
    QTest::keyClick(blank, Qt::Key_Return);
    EXPECT_EQ(blank->text(), "   ");
    EXPECT_FALSE(m_panel->isLoading());
    for (QPushButton *chip : m_panel->findChildren<QPushButton *>("tirelBsChip"))
        if (chip->property("chipLabel") == "Total Assets")
            chip->click();
    EXPECT_TRUE(m_panel->isLoading());
    EXPECT_FALSE(m_panel->findChild<QPushButton *>("tirelBsSend")->isEnabled());
    // Stops the test when no request came, since first() below needs a filled list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.requests().size() == 1; }, 5000));
    EXPECT_TRUE(fake.questions().first().contains("User Question: total assets\n"));
}

} // namespace
} // namespace torvane
