/*
 * Feeds small purchase lists to the insight generator and the chat answers, and checks which of
 * them appear, in what order and with what figures. Both work on the rows passed in, so no store
 * or session is needed. Results drawn from the purchases are told apart from fixed sample content:
 * an insight carries a flag for it, and a chat reply contains a marker text.
 */
#include "services/analytics/advanced_ml_engine.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The amount sits on the single item and not on the voucher, so a purchase total has to come from
// its items. The default date puts all purchases of a test in one month unless it sets others.
Row enginePurchase(double amount, const QString &party = "ACME", const QString &date = "2025-01-05")
{
    return {{"voucher_date", date}, {"party", party},
        {"items", QVariantList {Row {{"item", "Cable"}, {"qty", 1.0}, {"amount", amount}}}}};
}

QStringList titlesOf(const QList<AdvancedMLEngine::Insight> &insights)
{
    QStringList titles;
    for (const auto &insight : insights)
        titles.append(insight.title);
    return titles;
}

TEST(AdvancedMLEngine, InsightsFireOnTheirOwnFiguresAndStandingOnesAreSamples)
{
    // Without purchases even the standing sample insights are left out.
    EXPECT_TRUE(AdvancedMLEngine::generateInsights({}).isEmpty());

    // Split between two vendors so no one holds more than 60%.
    const RowList exactly {enginePurchase(600000, "A"), enginePurchase(600000, "B")};
    EXPECT_EQ(titlesOf(AdvancedMLEngine::generateInsights(exactly)),
        QStringList({"Market Intelligence Alert", "Bulk Purchase Opportunity"}));
    // The monthly average is the total over twelve, although both purchases fall in January:
    // 1200012 / 12 = 100001. The list before it averages exactly 100000 and raises no alert, so
    // the limit is exclusive.
    const RowList more {enginePurchase(600000, "A"), enginePurchase(600012, "B")};
    const auto spend = AdvancedMLEngine::generateInsights(more);
    ASSERT_EQ(spend.first().title, "High Monthly Spend Detected");
    EXPECT_EQ(spend.first().description,
        "Your average monthly purchase is ₹100001. Consider bulk ordering for 8-12% savings.");
    // The saving is a tenth of the monthly average, 100001 * 0.1 = 10000.1.
    EXPECT_NEAR(*spend.first().potentialSavings, 10000.1, 1e-6);
    EXPECT_FALSE(spend.first().sample);
    for (const auto &insight : spend)
        EXPECT_EQ(
            insight.sample, insight.type == "market_intelligence" || insight.type == "opportunity");

    const auto concentrated = AdvancedMLEngine::generateInsights(
        {enginePurchase(700, "Asha"), enginePurchase(300, "Ravi")});
    EXPECT_EQ(concentrated.first().description,
        "70.0% of purchases from Asha. Diversify suppliers to reduce risk.");
    // Asha holds exactly 60% here, which is not yet a concentration; the 70% above is.
    EXPECT_FALSE(titlesOf(AdvancedMLEngine::generateInsights(
                              {enginePurchase(600, "Asha"), enginePurchase(400, "Ravi")}))
                     .contains("Vendor Concentration Risk"));
}

TEST(AdvancedMLEngine, UnusualSpendingComparesTheFirstThreePurchasesWithTheNextThree)
{
    // Vendors alternate so that in the first list B holds 500 of 900, about 56%, and no vendor
    // alert joins the exact list of titles.
    auto rows = [](const QList<double> &totals) {
        RowList out;
        for (int i = 0; i < totals.size(); ++i)
            out.append(enginePurchase(totals[i], i % 2 ? "A" : "B"));
        return out;
    };
    EXPECT_EQ(titlesOf(AdvancedMLEngine::generateInsights(rows({200, 200, 200, 100, 100, 100}))),
        QStringList({"Unusual Spending Pattern", "Market Intelligence Alert",
            "Bulk Purchase Opportunity"}));
    // Only a higher first group counts as unusual; the same amounts in reverse order stay silent.
    EXPECT_FALSE(titlesOf(AdvancedMLEngine::generateInsights(rows({100, 100, 100, 200, 200, 200})))
                     .contains("Unusual Spending Pattern"));
    // Five purchases leave the second group one short, so no comparison is made.
    EXPECT_FALSE(titlesOf(AdvancedMLEngine::generateInsights(rows({200, 200, 200, 100, 100})))
                     .contains("Unusual Spending Pattern"));
}

TEST(AdvancedMLEngine, ChatAnswersByTheFirstKeywordRowAndMarksFixedFigures)
{
    const RowList rows {enginePurchase(100, "Asha", "2025-01-05"),
        enginePurchase(200, "Ravi", "2025-02-05"), enginePurchase(400, "Ravi", "2025-03-05")};
    struct Case
    {
        const char *question;
        const char *startsWith;
        bool sample;
    };
    // The three orders total 700 and average 233.33, shown as ₹233. The trend compares the first
    // and last months, (400 - 100) / 100 = 300%, and is the one answer here without fixed figures.
    const Case cases[] = {
        {"How do I REDUCE my expense?",
            "Your total purchase spend is ₹700 with an average order value of ₹233.", true},
        {"best supplier?", "Your top vendor is Ravi with 2 orders.", true},
        {"any trend",
            "Your monthly purchases are increasing: 300.0% from the first month to the last.",
            false},
        {"how to save", "I've identified 5 immediate cost-saving opportunities:", true},
        {"problems?", "Risk analysis shows 2 areas of concern:", true},
        {"recommend something", "Top 3 AI recommendations for your business:", true},
        {"hello", "Based on your purchase data analysis:", true},
    };
    for (const Case &c : cases) {
        const QString reply = AdvancedMLEngine::processQuery(c.question, rows);
        EXPECT_TRUE(reply.startsWith(c.startsWith)) << c.question << ": " << reply.toStdString();
        EXPECT_EQ(reply.contains(AdvancedMLEngine::kSampleFigures), c.sample) << c.question;
    }
    // Two purchases are too few for a trend, and the reply says so instead of giving a percentage.
    EXPECT_TRUE(
        AdvancedMLEngine::processQuery("trend", rows.mid(0, 2)).startsWith("I need at least 3"));
    // With no orders the average is given as 0 rather than dividing by zero.
    EXPECT_TRUE(
        AdvancedMLEngine::processQuery("spend", {})
            .startsWith("Your total purchase spend is ₹0 with an average order value of ₹0."));
}

} // namespace
} // namespace torvane
