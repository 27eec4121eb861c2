#pragma once

#include "core/row.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace torvane {

class Clock;

// The purchase chat of the AI Insights view: each question answered by the keyword rules half a
// second later, from the purchases held at that moment, in the order asked. Replies still due
// when the box closes are dropped.
class PurchaseChatBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kReplyDelayMs = 500;

    struct Line
    {
        QString text;
        bool isUser = false;
    };

    PurchaseChatBox(
        std::function<RowList()> purchases, Clock *clock = nullptr, QWidget *parent = nullptr);

    QLineEdit *input() const { return m_input; }
    const QList<Line> &lines() const { return m_lines; }
    void send(const QString &text);

private:
    void addLine(const Line &line);
    void showHint();

    std::function<RowList()> m_purchases;
    Clock *m_clock;
    QList<Line> m_lines;
    QLineEdit *m_input;
    QWidget *m_hint;
    QVBoxLayout *m_messages;
};

} // namespace torvane
