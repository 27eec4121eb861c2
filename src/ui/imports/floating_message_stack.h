#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace torvane {

class Clock;

// The import screens' own messages: cards at the right edge of `host`, the newest lowest (50 px
// above the bottom) and older ones 80 px higher each, at most five; each slides in over 300 ms,
// stays 3 s and can be closed early with its cross.
class FloatingMessageStack : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessages = 5;

    // `clock` null: the clock of the host's navigator when it has one, else the system clock.
    explicit FloatingMessageStack(QWidget *host, Clock *clock = nullptr);
    ~FloatingMessageStack() override;

    void show(const QString &text, bool success);
    // The cards on show, newest first.
    QList<QWidget *> cards() const;
    QStringList texts() const;
    void clear();

private:
    void remove(QWidget *card);
    void place();
    Clock *clock() const;

    QWidget *m_host;
    Clock *m_clock;
    QList<QPointer<QWidget>> m_cards;
};

} // namespace torvane
