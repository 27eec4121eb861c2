/*
 * Checks the texts made from a set of sales figures: the context block, the two prompts that wrap
 * it, and the analysis and answers worded locally. A helper builds consistent figures from an
 * order count and a revenue, a case then sets the extra fields it needs, and the resulting strings
 * are compared. Wording, line order and rounding are therefore part of what these cases hold
 * fixed, and a changed phrase has to be changed here too.
 */
#include "services/analytics/sales_assistant_texts.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The average is derived, so the cases choose it through the other two numbers: 4 orders and
// 3600.4 give 900.1. No orders gives 0 instead of a division by zero, and no customers either.
SalesAnalyticsFigures assistantFigures(int orders, double revenue)
{
    SalesAnalyticsFigures f;
    f.orders = orders;
    f.revenue = revenue;
    f.averageOrder = orders > 0 ? revenue / orders : 0;
    f.customers = orders > 0 ? 2 : 0;
    return f;
}

TEST(SalesAssistantTexts, TheContextIsElevenLinesNewestSalesAndCustomersByAmount)
{
    // Amounts are shown in whole rupees: 3600.4 becomes ₹3600 and the average of 900.1 becomes
    // ₹900.
    SalesAnalyticsFigures f = assistantFigures(4, 3600.4);
    f.growth = 12.54;
    f.topCustomers = {"Rao Stores", "Asha"};
    // Four sales go in but three are listed, so S-1 must not appear. The 100.5 rounds up to ₹101,
    // and the empty date of S-2 reads as Unknown.
    f.sales = {{"S-4", "2026-01-04", "Asha", 100.5, 0, "Cash"},
        {"S-3", "2026-01-03", "Rao Stores", 2000, 0, "Credit"},
        {"S-2", "", "Rao Stores", 1000, 0, "Credit"},
        {"S-1", "2026-01-01", "Asha", 500, 0, "Cash"}};
    const QString context = SalesAssistantTexts::context({f, "Monthly", "All", "Dashboard"});
    EXPECT_EQ(context,
        "Sales Summary:\n- Total Orders: 4\n- Total Revenue: ₹3600\n- Average Order Value: ₹900\n"
        "- Unique Customers: 2\n- Growth Rate: +12.5%\n- Top Customers: Rao Stores, Asha\n"
        "- Recent Sales: ₹101 from Asha on 2026-01-04, ₹2000 from Rao Stores on 2026-01-03, "
        "₹1000 from Rao Stores on Unknown\n- Selected Timeframe: Monthly\n"
        "- Selected Category: All\n- Selected View: Dashboard");
    EXPECT_EQ(SalesAssistantTexts::analysisPrompt("C"),
        "Main Tirel hun, tumhara sales data assistant. Yaha tumhara sales data hai: C. Iska "
        "detailed analysis karo aur insights do. Hindi-English mix mein friendly tone mein jawab "
        "do.");
    // The spaces around the question are trimmed, while its own quotes stay as typed inside the
    // quoted text.
    EXPECT_EQ(SalesAssistantTexts::questionPrompt("C", "  kitna \"total\"? "),
        "Main Tirel hun, tumhara sales assistant. Yaha tumhara current sales data hai: C. User ka "
        "question: \"kitna \"total\"?\". Is question ka jawab do sales data ke basis pe. "
        "Hindi-English mix mein friendly tone mein jawab do.");
}

TEST(SalesAssistantTexts, WithoutSalesTheContextSaysSoAndInventsNoGrowth)
{
    const QString context
        = SalesAssistantTexts::context({assistantFigures(0, 0), "Yearly", "Tea", "Trends"});
    const QStringList lines = context.split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[2], "- Total Revenue: ₹0");
    EXPECT_EQ(lines[5], "- Growth Rate: no sales in the previous period to compare");
    EXPECT_EQ(lines[6], "- Top Customers: No Customers");
    // The label stays even with nothing to list, which keeps the count at eleven lines and the
    // later lines at their places.
    EXPECT_EQ(lines[7], "- Recent Sales: ");
}

TEST(SalesAssistantTexts, LocalAnalysisWordsFollowTheirThresholds)
{
    // Both limits are exclusive. Ten orders still count as growing and eleven as strong; averages
    // of 500 and 1000 are moderate, while 2002 / 2 = 1001 is high.
    struct Case
    {
        int orders;
        double revenue;
        const char *volume, *value;
    } cases[] = {{10, 5000, "• Growing sales volume", "• Moderate order values"},
        {11, 11000, "• Strong sales volume", "• Moderate order values"},
        {2, 2002, "• Growing sales volume", "• High order values"}};
    for (const Case &c : cases) {
        const QStringList lines
            = SalesAssistantTexts::localAnalysis(assistantFigures(c.orders, c.revenue)).split('\n');
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[7], QString::fromUtf8(c.volume));
        EXPECT_EQ(lines[8], QString::fromUtf8(c.value));
    }
}

TEST(SalesAssistantTexts, LocalAnswersTakeTheFirstKeywordThatMatches)
{
    SalesAnalyticsFigures f = assistantFigures(2, 3600);
    struct Case
    {
        // The first question holds both "total" and "customer" and gets the revenue answer, so the
        // order of the keyword checks matters. Capitals make no difference, "clients" leads to the
        // customer answer, and a question with no keyword gets the general reply.
        const char *question, *start;
    } cases[] = {{"TOTAL per customer?", "Your total revenue is ₹3600 from 2 orders."},
        {"Best clients", "You have 2 unique customers."},
        {"growth kaisa hai", "There were no sales in the previous period"},
        {"which items sell", "Your product mix looks diverse!"},
        {"hello", "Great question! Based on your sales data, you have 2 orders and ₹3600"}};
    for (const Case &c : cases)
        EXPECT_TRUE(SalesAssistantTexts::localAnswer(f, QString::fromLatin1(c.question))
                        .startsWith(QString::fromUtf8(c.start)))
            << c.question;
    // With growth set, the same branch gives a signed percentage with one decimal and a word for
    // its strength.
    f.growth = 25;
    EXPECT_EQ(SalesAssistantTexts::localAnswer(f, "trend?"),
        "Your growth against the previous period is +25.0% (strong). 📈");
}

} // namespace
} // namespace torvane
