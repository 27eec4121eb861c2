#pragma once

#include "services/analytics/sales_analytics_figures.h"

#include <QString>

namespace torvane {

// What the sales assistant box sends and answers: the summary of the screen's figures, the two
// prompts built on it and the answers worked out here when the chat service gives none.
// Amounts are whole rupees without grouping.
class SalesAssistantTexts
{
public:
    struct Inputs
    {
        SalesAnalyticsFigures figures;
        QString timeframe;
        QString category;
        QString view;
    };

    static QString context(const Inputs &inputs);
    static QString analysisPrompt(const QString &context);
    static QString questionPrompt(const QString &context, const QString &question);
    static QString localAnalysis(const SalesAnalyticsFigures &figures);
    static QString localAnswer(const SalesAnalyticsFigures &figures, const QString &question);

    static inline const QString kAnalysisPlaceholder
        = QStringLiteral("Sales data analyze kar raha hun... 🔍");
    static inline const QString kQuestionPlaceholder = QStringLiteral("Soch raha hun... 🤔");
    static inline const QString kAnalysisApology
        = QStringLiteral("Sorry yaar, thoda connection issue hai. Lekin main dekh sakta hun "
                         "tumhara sales data ye kehta hai: ");
    static inline const QString kQuestionApology
        = QStringLiteral("Connection issue hai yaar! Lekin main bata sakta hun: ");
};

} // namespace torvane
