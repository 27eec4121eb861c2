/*
 * Turns the balance sheet into a health score worked out locally, a written analysis and an answer
 * to a question. Each of the three starts from currentFigures(), which flips liabilities to
 * positive amounts, and hands the resulting Figures to the scoring, prompt and text functions. The
 * analysis and the answer first go to the chat service through ask(); a ChatServiceError leads to
 * rule-based text from the same figures, and other failures to a fixed apology. Scoring limits are
 * compared by cross-multiplying whole paise, so a value exactly on a limit is not shifted by
 * rounding.
 */
#include "tirel_balance_sheet_service.h"

#include "chat_service_error.h"
#include "tirel_cloud_service.h"

#include "core/console.h"
#include "services/reports/balance_sheet_service.h"

#include <QStringList>

namespace torvane {

namespace {

using Figures = TirelBalanceSheetService::Figures;

QString rupees(Money amount)
{
    return QStringLiteral("₹") + amount.toString();
}

// A share of a zero total has no value; it is written as 0.0 rather than a division's noise.
QString share(Money part, Money total)
{
    if (total.isZero())
        return QStringLiteral("0.0");
    return QString::number(double(part.paise()) * 100.0 / double(total.paise()), 'f', 1);
}

// A group absent from the sheet yields a default-constructed Money rather than an error, so name
// must match the sheet's group name exactly, letter case included.
Money groupTotal(const QHash<QString, Money> &groups, const char *name)
{
    return groups.value(QLatin1String(name));
}

struct Factor
{
    QString text;
    int points;
};

Factor liquidityFactor(const Figures &f)
{
    const qint64 ca = f.currentAssets.paise(), cl = f.currentLiabilities.paise();
    // Handled first because the ratio tests below need a positive divisor; with cl at 0, ca >= 2 *
    // cl would hold for any ca of 0 or more and give 30 points.
    if (cl <= 0)
        return {QStringLiteral("No current liabilities"), 25};
    if (ca >= 2 * cl)
        return {QStringLiteral("Excellent liquidity"), 30};
    // A ratio of 1.5 without division: ca 150 and cl 100 give 300 >= 300, so exactly 1.5 counts as
    // good.
    if (2 * ca >= 3 * cl)
        return {QStringLiteral("Good liquidity"), 25};
    if (ca >= cl)
        return {QStringLiteral("Adequate liquidity"), 15};
    return {QStringLiteral("Poor liquidity"), 5};
}

Factor profitFactor(const Figures &f)
{
    if (f.profitLoss.paise() > 0)
        return {QStringLiteral("Profitable business"), 25};
    if (f.profitLoss.isNegative())
        return {QStringLiteral("Loss making"), 5};
    return {QStringLiteral("Break-even"), 15};
}

// Ratios to total assets compared in whole paise, so 0.3 exactly is 0.3.
Factor debtFactor(const Figures &f)
{
    const qint64 debt = f.totalLiabilities().paise(), assets = f.totalAssets().paise();
    // The limits are 30, 50 and 70 percent, each inclusive: with assets 1000, debt 300 gives 3000
    // <= 3000 and is low, while 301 is moderate. healthScoreOf calls this only for positive
    // assets.
    if (10 * debt <= 3 * assets)
        return {QStringLiteral("Low debt"), 25};
    if (10 * debt <= 5 * assets)
        return {QStringLiteral("Moderate debt"), 20};
    if (10 * debt <= 7 * assets)
        return {QStringLiteral("High debt"), 10};
    return {QStringLiteral("Very high debt"), 5};
}

Factor cashFactor(const Figures &f)
{
    const qint64 cash = f.totalCash().paise(), assets = f.totalAssets().paise();
    // The limits are 15, 10 and 5 percent of assets, each inclusive: with assets 2000, cash 300
    // gives 30000 >= 30000 and earns 20 points.
    if (100 * cash >= 15 * assets)
        return {QStringLiteral("Strong cash position"), 20};
    if (100 * cash >= 10 * assets)
        return {QStringLiteral("Good cash position"), 15};
    if (100 * cash >= 5 * assets)
        return {QStringLiteral("Adequate cash"), 10};
    return {QStringLiteral("Low cash reserves"), 5};
}

Row graded(int score)
{
    struct Grade
    {
        int from;
        const char *grade;
        const char *message;
    };
    // Rows must stay in descending order of from, as the first one reached wins: 85 fails 90,
    // passes 80 and gets A. The return after the loop serves only a score below 0.
    static const Grade grades[] = {{90, "A+", "Excellent financial health!"},
        {80, "A", "Very good financial position"}, {70, "B+", "Good financial health"},
        {60, "B", "Average financial position"}, {50, "C", "Below average - needs attention"},
        {0, "D", "Poor financial health - immediate action needed"}};
    for (const Grade &g : grades)
        if (score >= g.from)
            return Row {
                {"grade", QString::fromUtf8(g.grade)}, {"message", QString::fromUtf8(g.message)}};
    return Row {{"grade", QStringLiteral("D")},
        {"message", QStringLiteral("Poor financial health - immediate action needed")}};
}

// Passes the text as a single user entry, with no earlier conversation. Errors go through to the
// callers, which choose the fallback.
QString ask(const QString &text)
{
    return TirelCloudService::getCloudResponse({Row {{"text", text}, {"isUser", true}}});
}

QString liquidityVerdict(const Figures &f)
{
    // Uses the cut-offs of liquidityFactor, 2, 1.5 and 1, in the same order; change both together
    // to keep the score and the written verdict in step.
    const qint64 ca = f.currentAssets.paise(), cl = f.currentLiabilities.paise();
    if (cl > 0 && ca >= 2 * cl)
        return QStringLiteral(
            "✅ **Excellent Liquidity** - Short-term obligations easily meet kar sakte hain.");
    if (cl > 0 && 2 * ca >= 3 * cl)
        return QStringLiteral("✅ **Good Liquidity** - Adequate cash flow position hai.");
    if (cl > 0 && ca >= cl)
        return QStringLiteral("⚠️ **Tight Liquidity** - Cash flow monitor karna zaroori hai.");
    return QStringLiteral("🚨 **Poor Liquidity** - Immediate cash management required!");
}

// Each rule is tested on its own, so several lines or none can come back, and each line carries a
// fixed number in its text.
QStringList recommendations(const Figures &f)
{
    const qint64 ta = f.totalAssets().paise();
    QStringList lines;
    const qint64 ca = f.currentAssets.paise(), cl = f.currentLiabilities.paise();
    // A ratio of 0 (no current liabilities) counts below 1.5, as the ratio shown says.
    if (cl <= 0 || 2 * ca < 3 * cl)
        lines << QStringLiteral("1. **Liquidity Improvement**: Current assets badhayein ya "
                                "short-term debt kam karein");
    if (10 * f.totalCash().paise() < ta)
        lines << QStringLiteral("2. **Cash Reserves**: Total assets ka 10-15% cash maintain "
                                "karein emergency ke liye");
    // The limit of 40 percent is exclusive: with ta 1000, stock of 400 compares 4000 > 4000 and
    // adds no line.
    if (10 * f.stock.paise() > 4 * ta)
        lines << QStringLiteral("3. **Inventory Optimization**: Stock levels zyada hain, "
                                "optimization consider karein");
    if (10 * f.totalLiabilities().paise() > 6 * ta)
        lines << QStringLiteral(
            "4. **Debt Reduction**: High debt levels, repayment strategy banayein");
    if (f.profitLoss.paise() <= 0)
        lines << QStringLiteral("5. **Profitability Focus**: Revenue growth aur cost "
                                "optimization par kaam karein");
    return lines;
}

QStringList profitLines(const Figures &f)
{
    if (f.profitLoss.paise() > 0)
        return {QStringLiteral("✅ **Profit**: ") + rupees(f.profitLoss),
            QStringLiteral("Duroriro profitable chal raha hai, good operational efficiency!")};
    if (f.profitLoss.isZero())
        return {QStringLiteral("⚪ **Break-even**: No profit or loss")};
    return {QStringLiteral("🚨 **Loss**: ") + rupees(f.profitLoss.abs()),
        QStringLiteral("Cost control aur revenue improvement par focus karna hoga.")};
}

// Fetches the sheet for each call and may throw, so callers run it inside their outer try.
Figures currentFigures()
{
    return TirelBalanceSheetService::figuresOf(BalanceSheetService::figures());
}

} // namespace

double Figures::currentRatio() const
{
    // 0 marks that there is nothing to divide by, and promptFor and fallbackInsights print it as
    // 0.00. Otherwise 150000 over 100000 paise gives 1.5.
    if (currentLiabilities.paise() <= 0)
        return 0;
    return double(currentAssets.paise()) / double(currentLiabilities.paise());
}

Figures TirelBalanceSheetService::figuresOf(const BalanceSheetFigures &sheet)
{
    const QHash<QString, Money> &groups = sheet.groupTotals;
    Figures f;
    f.currentAssets = groupTotal(groups, "Current Assets");
    // Liability groups arrive as debit minus credit, so -50000 paise becomes 50000 owed. Without
    // the minus, totalLiabilities() would turn negative and debtFactor would call any debt low.
    f.currentLiabilities = -groupTotal(groups, "Current Liabilities");
    f.loans = -groupTotal(groups, "Loans (Liability)");
    f.cashInHand = groupTotal(groups, "Cash-in-hand");
    f.bank = groupTotal(groups, "Bank Accounts");
    f.fixedAssets = groupTotal(groups, "Fixed Assets");
    f.stock = sheet.stockValue;
    f.profitLoss = sheet.profitLoss;
    return f;
}

Row TirelBalanceSheetService::healthScoreOf(const Figures &f)
{
    QList<Factor> factors {liquidityFactor(f), profitFactor(f)};
    // Shares of assets mean nothing without assets: at 0, both comparisons would hold as 0 <= 0
    // and 0 >= 0 and add 45 points. An all-zero sheet gets 25 + 15 = 40 points instead, grade D.
    if (f.totalAssets().paise() > 0)
        factors << debtFactor(f) << cashFactor(f);
    int score = 0;
    QStringList texts;
    for (const Factor &factor : factors) {
        score += factor.points;
        texts << factor.text;
    }
    // The best factors add up to 30 + 25 + 25 + 20 = 100, so the cap matters only if points or
    // factors are added.
    score = qMin(score, 100);
    Row result = graded(score);
    result.insert("score", score);
    result.insert("factors", texts);
    return result;
}

Row TirelBalanceSheetService::getBalanceSheetHealthScore()
{
    try {
        return healthScoreOf(currentFigures());
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error calculating health score: ") + QString::fromUtf8(error.what()));
        // Callers get a row in place of an exception; it has score, grade and message but no
        // factors key.
        return Row {{"score", 0}, {"grade", QStringLiteral("Error")},
            {"message", QStringLiteral("Could not calculate score")}};
    }
}

// Whatever is listed here goes to the chat service with the request. answerBalanceSheetQuery
// appends its question to the same text, so a change affects both the analysis and the answers.
// Each empty QString() becomes a blank line when joined.
QString TirelBalanceSheetService::promptFor(const Figures &f)
{
    return QStringList {QStringLiteral("Tu ek expert financial advisor hai. Is business ka "
                                       "detailed balance sheet analysis kar aur comprehensive "
                                       "insights de:"),
        QString(), QStringLiteral("📊 **COMPLETE FINANCIAL DATA:**"),
        QStringLiteral("• Total Assets: ") + rupees(f.totalAssets()),
        QStringLiteral("• Current Assets: ") + rupees(f.currentAssets),
        QStringLiteral("• Fixed Assets: ") + rupees(f.fixedAssets),
        QStringLiteral("• Total Liabilities: ") + rupees(f.totalLiabilities()),
        QStringLiteral("• Current Liabilities: ") + rupees(f.currentLiabilities),
        QStringLiteral("• Loans: ") + rupees(f.loans),
        QStringLiteral("• Net Worth: ") + rupees(f.netWorth()),
        QStringLiteral("• Total Cash: ") + rupees(f.totalCash()),
        QStringLiteral("• Stock Value: ") + rupees(f.stock),
        QStringLiteral("• Profit/Loss: ") + rupees(f.profitLoss),
        QStringLiteral("• Current Ratio: ") + QString::number(f.currentRatio(), 'f', 2), QString(),
        QStringLiteral("**DETAILED ANALYSIS CHAHIYE:**"), QString(),
        QStringLiteral("1. **Financial Health Overview** - Overall position kya hai"),
        QStringLiteral("2. **Liquidity Analysis** - Current ratio, quick ratio, cash position"),
        QStringLiteral("3. **Debt Management** - Debt-to-asset ratio, interest coverage"),
        QStringLiteral("4. **Asset Quality** - Asset composition, efficiency"),
        QStringLiteral("5. **Cash Flow Assessment** - Working capital, cash conversion"),
        QStringLiteral("6. **Risk Factors** - Kya risks hain business mein"),
        QStringLiteral("7. **Growth Potential** - Expansion ke liye capacity"),
        QStringLiteral("8. **Specific Recommendations** - Actionable steps"), QString(),
        QStringLiteral("**RESPONSE FORMAT:**"),
        QStringLiteral("- Hindi-English mix naturally use kar"),
        QStringLiteral("- Emojis aur formatting use kar"),
        QStringLiteral("- Practical examples de"),
        QStringLiteral("- Numbers explain kar detail mein"),
        QStringLiteral("- Duroriro owner ko samjhane wala tone"),
        QStringLiteral("- Positive aur negative dono points cover kar"),
        QStringLiteral("- Next steps clearly mention kar"), QString(),
        QStringLiteral("Detailed, comprehensive analysis de jo business owner ko help kare!")}
        .join(u'\n');
}

// Reads only f and needs no service, so it can still produce the analysis after ask() has failed.
// Sections are collected as lines and joined once at the end.
QString TirelBalanceSheetService::fallbackInsights(const Figures &f)
{
    const Money ta = f.totalAssets();
    QStringList lines {QStringLiteral("📊 **Comprehensive Balance Sheet Analysis**"), QString(),
        QStringLiteral("💰 **Financial Health Overview:**"),
        QStringLiteral("• Total Assets: ") + rupees(ta),
        QStringLiteral("• Total Liabilities: ") + rupees(f.totalLiabilities()),
        QStringLiteral("• Net Worth: ") + rupees(f.netWorth())};
    if (f.netWorth().paise() > 0)
        lines << QStringLiteral("✅ **Positive Net Worth** - Aapka business financially stable hai!")
              << QStringLiteral("Yeh indicate karta hai ki assets liabilities se zyada hain.");
    else
        lines << QStringLiteral("⚠️ **Negative Net Worth** - Immediate attention required!")
              << QStringLiteral(
                     "Liabilities assets se zyada hain, debt reduction focus karna hoga.");
    lines << QString() << QStringLiteral("💧 **Liquidity Analysis:**")
          << QStringLiteral("• Current Ratio: ") + QString::number(f.currentRatio(), 'f', 2)
          << QStringLiteral("• Total Cash: ") + rupees(f.totalCash()) << liquidityVerdict(f);
    // The two-argument arg() fills both places in one pass, and the last % stays literal because
    // no digit follows it: current assets of 750 out of 1000 paise show as 75.0%.
    lines << QString() << QStringLiteral("🏢 **Asset Composition:**")
          << QStringLiteral("• Current Assets: %1 (%2%)")
                 .arg(rupees(f.currentAssets), share(f.currentAssets, ta))
          << QStringLiteral("• Fixed Assets: %1 (%2%)")
                 .arg(rupees(f.fixedAssets), share(f.fixedAssets, ta));
    if (f.stock.paise() > 0)
        lines << QStringLiteral("• Stock Value: %1 (%2%)").arg(rupees(f.stock), share(f.stock, ta));
    lines << QString() << QStringLiteral("📈 **Profitability Status:**") << profitLines(f);
    // Streaming a QStringList appends each of its elements as a line of its own; when no rule
    // applies, nothing is added under the heading.
    lines << QString() << QStringLiteral("💡 **Strategic Recommendations:**") << recommendations(f);
    lines << QString() << QStringLiteral("📅 **Next Steps:**")
          << QStringLiteral("• Monthly financial review setup karein")
          << QStringLiteral("• Cash flow forecasting implement karein")
          << QStringLiteral("• Key financial ratios track karein")
          << QStringLiteral("• Professional financial advisor se consult karein") << QString()
          << QStringLiteral("---")
          << QStringLiteral(
                 "*Smart Analysis by Tirel AI - Detailed insights based on your actual data*");
    return lines.join(u'\n') + u'\n';
}

QString TirelBalanceSheetService::fallbackAnswer(const QString &question, const Figures &f)
{
    // Lower-casing lets Cash and CASH match; the Devanagari words have no case. Matching is by
    // substring and cash is tested first, so a question naming both cash and assets gets the cash
    // answer.
    const QString q = question.toLower();
    if (q.contains(QStringLiteral("cash")) || q.contains(QStringLiteral("नकद"))
        || q.contains(QStringLiteral("पैसा"))) {
        // The limit is 5,000,000 paise, which is 50,000 rupees, and exactly that amount does not
        // yet count as good.
        const bool good = f.totalCash().paise() > 5'000'000;
        return QStringList {QStringLiteral("💵 **Cash Position**"),
            QStringLiteral("• Cash in Hand: ") + rupees(f.cashInHand),
            QStringLiteral("• Bank Balance: ") + rupees(f.bank),
            QStringLiteral("• **Total Cash**: ") + rupees(f.totalCash()), QString(),
            good ? QStringLiteral("✅ Good cash position!")
                 : QStringLiteral("⚠️ Consider maintaining higher cash reserves")}
            .join(u'\n');
    }
    if (q.contains(QStringLiteral("asset")) || q.contains(QStringLiteral("संपत्ति")))
        return QStringList {QStringLiteral("🏢 **Assets Summary**"),
            QStringLiteral("• Current Assets: ") + rupees(f.currentAssets),
            QStringLiteral("• Fixed Assets: ") + rupees(f.fixedAssets),
            QStringLiteral("• **Total Assets**: ") + rupees(f.totalAssets()), QString(),
            QStringLiteral("Asset breakdown में current assets %1% हैं।")
                .arg(share(f.currentAssets, f.totalAssets()))}
            .join(u'\n');
    return QStringLiteral("Balance sheet के बारे में specific question पूछें जैसे cash position, "
                          "assets, liabilities etc.");
}

QString TirelBalanceSheetService::generateBalanceSheetInsights()
{
    try {
        const Figures figures = currentFigures();
        // ChatServiceError derives from std::runtime_error, so without this inner try the outer
        // catch would take it and return the apology instead of the analysis. The figures fetched
        // above are reused for the fallback.
        try {
            return ask(promptFor(figures));
        } catch (const ChatServiceError &) {
            return fallbackInsights(figures);
        }
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error generating balance sheet insights: ")
            + QString::fromUtf8(error.what()));
        return QStringLiteral("Balance sheet analysis में कुछ problem हुई है। बाद में try करें।");
    }
}

QString TirelBalanceSheetService::answerBalanceSheetQuery(const QString &question)
{
    try {
        const Figures figures = currentFigures();
        try {
            // The question follows the full prompt exactly as it was passed in. Only
            // ChatServiceError leads to the keyword answer; another std::exception, from the
            // figures or from the call, ends in the apology below, with nothing printed here.
            return ask(promptFor(figures) + QStringLiteral("\n\nUser Question: ") + question
                + QStringLiteral("\n\nIs specific question ka answer do with relevant data!"));
        } catch (const ChatServiceError &) {
            return fallbackAnswer(question, figures);
        }
    } catch (const std::exception &) {
        return QStringLiteral("Balance sheet query process करने में problem हुई। बाद में try करें।");
    }
}

} // namespace torvane
