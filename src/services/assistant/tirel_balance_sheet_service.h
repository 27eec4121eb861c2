#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/reports/balance_sheet_figures.h"

#include <QString>

namespace torvane {

// The balance-sheet health score, a written analysis and answers to balance-sheet questions,
// from the signed-in owner's balance sheet. The analysis and answers come from the
// chat-completion service with the figures in the prompt; without it (not set up, not agreed
// to, failed) rule-based texts over the same figures take their place. Blocking; never throws.
class TirelBalanceSheetService
{
public:
    // The balance sheet's group totals are debit minus credit, so liabilities arrive negative:
    // they are turned into positive amounts owed here.
    struct Figures
    {
        Money currentAssets;
        Money currentLiabilities;
        Money loans;
        Money cashInHand;
        Money bank;
        Money fixedAssets;
        Money stock;
        Money profitLoss;

        Money totalCash() const { return cashInHand + bank; }
        Money totalAssets() const { return currentAssets + fixedAssets; }
        Money totalLiabilities() const { return currentLiabilities + loans; }
        Money netWorth() const { return totalAssets() - totalLiabilities(); }
        double currentRatio() const;
    };

    static Row getBalanceSheetHealthScore();
    static QString generateBalanceSheetInsights();
    static QString answerBalanceSheetQuery(const QString &question);

    static Figures figuresOf(const BalanceSheetFigures &sheet);
    // score, grade, message, factors
    static Row healthScoreOf(const Figures &figures);
    static QString promptFor(const Figures &figures);
    static QString fallbackInsights(const Figures &figures);
    static QString fallbackAnswer(const QString &question, const Figures &figures);
};

} // namespace torvane
