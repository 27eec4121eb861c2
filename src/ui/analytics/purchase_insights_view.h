#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace torvane {

class Clock;
class PurchaseAnalyticsFigures;
class PurchaseChatBox;

// The AI Insights view of the purchase analytics: the rule-based insights beside the standing
// recommendations, and the purchase chat below. The panels follow the figures; the chat keeps
// its lines for as long as the screen is open.
class PurchaseInsightsView : public QWidget
{
    Q_OBJECT

public:
    PurchaseInsightsView(std::function<QString(const QString &question)> reply,
        Clock *clock = nullptr, QWidget *parent = nullptr);

    void setFigures(const PurchaseAnalyticsFigures &figures, bool loaded, bool dark);
    PurchaseChatBox *chat() const { return m_chat; }

private:
    QWidget *insightsPanel(const PurchaseAnalyticsFigures &figures, bool loaded, bool dark);
    QWidget *recommendationsPanel(const PurchaseAnalyticsFigures &figures, bool loaded, bool dark);

    QHBoxLayout *m_panels;
    PurchaseChatBox *m_chat;
};

} // namespace torvane
