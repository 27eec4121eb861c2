/*
 * Checks the balance sheet advisor in layers: a health score worked out from plain figures, the
 * same score read from stored ledger entries, the rule-based analysis and answers, and the
 * hand-over to a chat service. The pure functions get their figures from advisorFigures, while the
 * tests that read the books or ask the service first need a TestCloud with a signed-up account.
 * Without a chat service and the account's agreement, answers come from the written rules; with
 * both, the question goes out with the figures and the reply comes back unchanged.
 */
#include "services/assistant/tirel_balance_sheet_service.h"

#include "cloud/client/supabase_service.h"
#include "services/assistant/chat_consent.h"
#include "services/assistant/tirel_cloud_service.h"
#include "support/fake_chat_completion.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Figures = TirelBalanceSheetService::Figures;

Money advisorRupees(qint64 rupees)
{
    // The factory takes paise, so whole rupees are multiplied by 100: 1500 rupees become 150000.
    return Money::fromPaise(rupees * 100);
}

// Current assets, current liabilities, loans, cash (in hand), fixed assets, profit.
Figures advisorFigures(qint64 ca, qint64 cl, qint64 lo, qint64 cash, qint64 fa, qint64 pl)
{
    // The ratios in the cases rest on these sums: total assets are current plus fixed assets, and
    // debt is current liabilities plus loans. Cash is a figure of its own and is not added to the
    // assets.
    Figures f;
    f.currentAssets = advisorRupees(ca);
    f.currentLiabilities = advisorRupees(cl);
    f.loans = advisorRupees(lo);
    f.cashInHand = advisorRupees(cash);
    f.fixedAssets = advisorRupees(fa);
    f.profitLoss = advisorRupees(pl);
    return f;
}

TEST(TirelBalanceSheetService, ScoresEachFactorAtItsBoundaries)
{
    struct Case
    {
        const char *label;
        Figures figures;
        int score;
        QString grade;
        QStringList factors;
    };
    // The rows sit exactly on the thresholds, which count as reached. In the second row 3000 /
    // 1500 gives ratio 2, 1500 / 5000 gives debt 0.3 and 750 / 5000 gives cash 0.15, and each
    // earns the best wording. Empty books list only two factors, since there are no assets to
    // divide debt and cash by. The row with profit -5 and the last one differ only in profit, so a
    // loss scores 10 points less than breaking even.
    const Case cases[] = {
        {"empty books", {}, 40, "D", {"No current liabilities", "Break-even"}},
        {"ratio 2, debt 0.3, cash 0.15", advisorFigures(3000, 1500, 0, 750, 2000, 1), 100, "A+",
            {"Excellent liquidity", "Profitable business", "Low debt", "Strong cash position"}},
        {"ratio 1.5, debt 0.5, cash 0.10", advisorFigures(1500, 1000, 0, 200, 500, 0), 75, "B+",
            {"Good liquidity", "Break-even", "Moderate debt", "Good cash position"}},
        {"ratio 1, debt 0.7, cash 0.05", advisorFigures(1000, 1000, 400, 100, 1000, -5), 40, "D",
            {"Adequate liquidity", "Loss making", "High debt", "Adequate cash"}},
        {"poor, very high debt, low cash", advisorFigures(900, 1000, 0, 10, 0, 1), 40, "D",
            {"Poor liquidity", "Profitable business", "Very high debt", "Low cash reserves"}},
        {"exactly 50", advisorFigures(1000, 1000, 400, 100, 1000, 0), 50, "C",
            {"Adequate liquidity", "Break-even", "High debt", "Adequate cash"}},
    };
    for (const Case &c : cases) {
        const Row score = TirelBalanceSheetService::healthScoreOf(c.figures);
        EXPECT_EQ(score.value("score").toInt(), c.score) << c.label;
        EXPECT_EQ(score.value("grade").toString(), c.grade) << c.label;
        // The list is compared whole, so the order of liquidity, profit, debt and cash is fixed
        // too.
        EXPECT_EQ(score.value("factors").toStringList(), c.factors) << c.label;
    }
    EXPECT_EQ(TirelBalanceSheetService::healthScoreOf({}).value("message").toString(),
        "Poor financial health - immediate action needed");
}

// Creditors carry a credit balance in the books, yet the score and the text must treat it as a
// positive amount owed. The accounts reach their side of the sheet through their group and that
// group's parent, so all three tables are filled.
TEST(TirelBalanceSheetService, ReadsCreditorsAsOwedAndScoresFromTheBooks)
{
    test::TestCloud cloud;
    cloud.signUp("advisor@example.in");
    for (const auto &[name, parent] :
        QList<std::pair<const char *, const char *>> {{"Cash-in-hand", "Current Assets"},
            {"Sundry Creditors", "Current Liabilities"}, {"Purchase", "Expenses"}})
        db().from("group_accounts")
            .insert(Row {{"group_name", name}, {"parent_group", parent}})
            .execute();
    for (const auto &[name, group] : QList<std::pair<const char *, const char *>> {
             {"Cash", "Cash-in-hand"}, {"Gupta Suppliers", "Sundry Creditors"}, {"Capital", ""}})
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}})
            .execute();
    // The entries below refer to their voucher by this id, so the transaction has to be stored
    // first.
    const qint64 id
        = db().from("transactions")
              .insert(Row {{"voucher_no", "J-1"}, {"transaction_date", "2026-02-01T10:00:00.000"}})
              .select()
              .single()
              .value("id")
              .toLongLong();
    // One balanced voucher: 10000 debited to cash against 5000 owed to a supplier and 5000 of
    // capital. Capital has no group, and it must not be counted among the liabilities.
    db().from("transaction_entries")
        .insert(RowList {Row {{"transaction_id", id}, {"account", "Cash"}, {"debit_amount", 10000},
                             {"credit_amount", 0}},
            Row {{"transaction_id", id}, {"account", "Gupta Suppliers"}, {"debit_amount", 0},
                {"credit_amount", 5000}},
            Row {{"transaction_id", id}, {"account", "Capital"}, {"debit_amount", 0},
                {"credit_amount", 5000}}})
        .execute();

    const Row score = TirelBalanceSheetService::getBalanceSheetHealthScore();
    // 10000 of current assets over 5000 owed is a ratio of 2, which only comes out if the
    // creditor's credit is turned into a positive liability.
    EXPECT_EQ(score.value("factors").toStringList().value(0), "Excellent liquidity");
    const QString analysis = TirelBalanceSheetService::generateBalanceSheetInsights();
    // Net worth is 10000 - 5000 = 5000. Had the creditor kept a negative sign, both lines would
    // differ.
    EXPECT_TRUE(analysis.contains("• Total Liabilities: ₹5000.00\n• Net Worth: ₹5000.00\n"))
        << analysis.toStdString();
}

TEST(TirelBalanceSheetService, WritesTheRuleBasedAnalysisFromTheFigures)
{
    Figures loss = advisorFigures(0, 0, 0, 0, 0, -1250);
    const QString empty = TirelBalanceSheetService::fallbackInsights(loss);
    // With no liabilities the ratio is written as 0.00 and judged poor, although the health score
    // names the same state "No current liabilities".
    EXPECT_TRUE(empty.contains("• Current Ratio: 0.00\n• Total Cash: ₹0.00\n🚨 **Poor Liquidity**"));
    // Shares of a total of zero are written as 0.0% instead of being divided.
    EXPECT_TRUE(empty.contains("• Current Assets: ₹0.00 (0.0%)\n• Fixed Assets: ₹0.00 (0.0%)\n"));
    EXPECT_TRUE(empty.contains("🚨 **Loss**: ₹1250.00\n"));
    // The analysis names the loss in words and drops the sign, while the prompt for the service
    // keeps the minus because its label covers both profit and loss.
    EXPECT_TRUE(TirelBalanceSheetService::promptFor(loss).contains("• Profit/Loss: ₹-1250.00\n"));
    EXPECT_TRUE(empty.endsWith(
        "*Smart Analysis by Tirel AI - Detailed insights based on your actual data*\n"));

    // Only the cash and debt conditions hold: the list reads 2 then 4.
    const QString numbered = TirelBalanceSheetService::fallbackInsights(
        advisorFigures(3000, 1000, 6000, 100, 7000, 10));
    // Liquid assets are 3000 / 1000 = 3 and profit is 10, so advice 1 and 5 stay out. Cash is 100
    // of 10000 and debt 7000 of 10000, which bring in 2 and 4. The numbers belong to the advice
    // and are not counted afresh.
    EXPECT_TRUE(numbered.contains("💡 **Strategic Recommendations:**\n2. **Cash Reserves**"));
    EXPECT_TRUE(numbered.contains("karein emergency ke liye\n4. **Debt Reduction**"));
    EXPECT_FALSE(numbered.contains("1. **Liquidity") || numbered.contains("5. **Profitability"));
}

TEST(TirelBalanceSheetService, AnswersQuestionsByTheirWords)
{
    // Cash of exactly 50000 still draws the warning about low reserves. The question names both
    // cash and assets in mixed case, and the cash answer wins.
    const Figures f = advisorFigures(30000, 0, 0, 50000, 10000, 0);
    EXPECT_TRUE(
        TirelBalanceSheetService::fallbackAnswer("CASH aur asset?", f)
            .endsWith("• **Total Cash**: ₹50000.00\n\n⚠️ Consider maintaining higher "
                      "cash reserves"));
    // The share is current assets over the total: 30000 / 40000 = 75.0%.
    EXPECT_EQ(TirelBalanceSheetService::fallbackAnswer("total assets", f),
        "🏢 **Assets Summary**\n• Current Assets: ₹30000.00\n• Fixed Assets: ₹10000.00\n"
        "• **Total Assets**: ₹40000.00\n\nAsset breakdown में current assets 75.0% हैं।");
    // No keyword matches here, so the reply asks for a more specific question instead of guessing.
    EXPECT_EQ(TirelBalanceSheetService::fallbackAnswer("net worth", f),
        "Balance sheet के बारे में specific question पूछें जैसे cash position, assets, liabilities etc.");
}

TEST(TirelBalanceSheetService, AsksTheServiceWithTheFiguresOnceAgreed)
{
    test::TestCloud cloud;
    cloud.signUp("advisor@example.in");
    // Neither a chat service nor an agreement exists yet, so the answer is built locally from
    // empty books.
    EXPECT_TRUE(TirelBalanceSheetService::answerBalanceSheetQuery("total assets")
                    .startsWith("🏢 **Assets Summary**"));

    test::FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(test::FakeChatCompletion::reply("Sab theek hai"));
    EXPECT_EQ(TirelBalanceSheetService::answerBalanceSheetQuery("total assets"), "Sab theek hai");
    // Stops the test here if nothing was sent, because first() needs a non-empty list.
    ASSERT_EQ(fake.questions().size(), 1);
    EXPECT_TRUE(fake.questions().first().endsWith("\n\nUser Question: total assets\n\nIs specific "
                                                  "question ka answer do with relevant data!"));
    // Once the service is in use, a server error yields the apology text and does not fall back to
    // the rule-based analysis.
    fake.answer({500, "down"});
    EXPECT_EQ(
        TirelBalanceSheetService::generateBalanceSheetInsights(), TirelCloudService::apologyText);
}

} // namespace
} // namespace torvane
