#pragma once

#include "core/clock.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace torvane {

// Watches input inside one widget and its children and reports idleness after a quiet spell.
// Presses, releases, drags (movement with a button held) and key presses count; hover, the wheel,
// key releases and key repeats do not. Nothing is consumed.
//
//   new ActivityDetector(area, 30'000, clock, [] { showIdle(); }, [] { hideIdle(); }, area);
class ActivityDetector : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIdleMs = 30'000;

    ActivityDetector(QWidget *area, int idleMs, Clock *clock, std::function<void()> onIdle,
        std::function<void()> onActive, QObject *parent = nullptr);
    ~ActivityDetector() override;

    bool isIdle() const { return m_idle; }
    // What the input filter calls for every counted event.
    void onActivity();
    // A new quiet spell, counted afresh from now.
    void setIdleMs(int idleMs);
    int idleMs() const { return m_idleMs; }
    // Switched off, it reports nothing until switched on again.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startTimer();
    bool inArea(QObject *object) const;
    bool reachesWindowUnfocused(QObject *object) const;

    QPointer<QWidget> m_area;
    int m_idleMs;
    Clock *m_clock;
    std::function<void()> m_onIdle;
    std::function<void()> m_onActive;
    Clock::TimerId m_timer = 0;
    bool m_idle = false;
    bool m_enabled = true;
};

} // namespace torvane
