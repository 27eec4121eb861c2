#include "services/analytics/sales_assistant_texts.h"

#include "core/number_text.h"

#include <QStringList>

namespace torvane {

namespace {

QString rupees(double amount)
{
    return NumberText::wholeRupees(amount);
}

QString growthText(std::optional<double> growth)
{
    if (!growth)
        return QStringLiteral("no sales in the previous period to compare");
    const QString text = NumberText::fixed(*growth, 1) + QStringLiteral("%");
    return *growth >= 0 ? QStringLiteral("+") + text : text;
}

} // namespace

QString SalesAssistantTexts::context(const Inputs &inputs)
{
    const SalesAnalyticsFigures &f = inputs.figures;
    QStringList recent;
    for (const auto &sale : f.sales.mid(0, 3))
        recent << QStringLiteral("%1 from %2 on %3")
                      .arg(rupees(sale.amount), sale.party,
                          sale.date.isEmpty() ? QStringLiteral("Unknown") : sale.date);
    return QStringList {QStringLiteral("Sales Summary:"),
        QStringLiteral("- Total Orders: %1").arg(f.orders),
        QStringLiteral("- Total Revenue: ") + rupees(f.revenue),
        QStringLiteral("- Average Order Value: ") + rupees(f.averageOrder),
        QStringLiteral("- Unique Customers: %1").arg(f.customers),
        QStringLiteral("- Growth Rate: ") + growthText(f.growth),
        QStringLiteral("- Top Customers: ")
            + (f.topCustomers.isEmpty() ? QStringLiteral("No Customers")
                                        : f.topCustomers.join(QStringLiteral(", "))),
        QStringLiteral("- Recent Sales: ") + recent.join(QStringLiteral(", ")),
        QStringLiteral("- Selected Timeframe: ") + inputs.timeframe,
        QStringLiteral("- Selected Category: ") + inputs.category,
        QStringLiteral("- Selected View: ") + inputs.view}
        .join(u'\n');
}

QString SalesAssistantTexts::analysisPrompt(const QString &context)
{
    return QStringLiteral("Main Tirel hun, tumhara sales data assistant. Yaha tumhara sales data "
                          "hai: ")
        + context
        + QStringLiteral(". Iska detailed analysis karo aur insights do. Hindi-English mix mein "
                         "friendly tone mein jawab do.");
}

QString SalesAssistantTexts::questionPrompt(const QString &context, const QString &question)
{
    return QStringLiteral("Main Tirel hun, tumhara sales assistant. Yaha tumhara current sales "
                          "data hai: ")
        + context + QStringLiteral(". User ka question: \"") + question.trimmed()
        + QStringLiteral("\". Is question ka jawab do sales data ke basis pe. Hindi-English mix "
                         "mein friendly tone mein jawab do.");
}

QString SalesAssistantTexts::localAnalysis(const SalesAnalyticsFigures &f)
{
    return QStringList {QStringLiteral("📊 Sales Analysis Complete!"), QString(),
        QStringLiteral("💰 Total Revenue: ") + rupees(f.revenue),
        QStringLiteral("📦 Total Orders: %1").arg(f.orders),
        QStringLiteral("📈 Avg Order Value: ") + rupees(f.averageOrder), QString(),
        QStringLiteral("🎯 Key Insights:"),
        QStringLiteral("• %1 sales volume")
            .arg(f.orders > 10 ? QStringLiteral("Strong") : QStringLiteral("Growing")),
        QStringLiteral("• %1 order values")
            .arg(f.averageOrder > 1000 ? QStringLiteral("High") : QStringLiteral("Moderate")),
        QStringLiteral("• %1 active customers").arg(f.customers), QString(),
        QStringLiteral("Ask me anything about your sales data! 😊")}
        .join(u'\n');
}

QString SalesAssistantTexts::localAnswer(const SalesAnalyticsFigures &f, const QString &question)
{
    const QString q = question.toLower();
    const auto has = [&q](const char *a, const char *b) {
        return q.contains(QLatin1String(a)) || q.contains(QLatin1String(b));
    };
    if (has("revenue", "total"))
        return QStringLiteral("Your total revenue is %1 from %2 orders. That's an average of %3 "
                              "per order! 💰")
            .arg(rupees(f.revenue))
            .arg(f.orders)
            .arg(rupees(f.averageOrder));
    if (has("customer", "client"))
        return QStringLiteral("You have %1 unique customers. Your top customers are driving most "
                              "of the revenue! 👥")
            .arg(f.customers);
    if (has("growth", "trend")) {
        if (!f.growth)
            return QStringLiteral("There were no sales in the previous period, so there is no "
                                  "growth to compare yet. 📈");
        return QStringLiteral("Your growth against the previous period is %1 (%2). 📈")
            .arg(growthText(f.growth), SalesAnalyticsFigures::growthWord(f.growth).toLower());
    }
    if (has("product", "item"))
        return QStringLiteral("Your product mix looks diverse! Focus on your top-performing items "
                              "to maximize revenue. 📦");
    return QStringLiteral("Great question! Based on your sales data, you have %1 orders and %2 in "
                          "revenue in this period. 🚀")
        .arg(f.orders)
        .arg(rupees(f.revenue));
}

} // namespace torvane
