#pragma once

#include <QWidget>

class QLabel;

namespace torvane {

class ClockAnimation;
class Clock;

// The dimmed layer the loan screen lays over itself once a loan is saved: a card that grows in
// with a green check, "Success!" and the message. show() runs it for two seconds on `clock`,
// then hides it and runs `onDone`.
class LoanSuccessOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShownMs = 2000;

    explicit LoanSuccessOverlay(QWidget *parent);

    void show(const QString &message, Clock *clock, std::function<void()> onDone);
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_card;
    QLabel *m_message;
    ClockAnimation *m_grow = nullptr;
};

} // namespace torvane
