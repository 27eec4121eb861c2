#pragma once

#include "core/clock.h"

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;

namespace torvane {

class ClockAnimation;
class MultiUserState;
class StarField;
class ThemeState;

// The first page of every run: a 2.5 s opening over a drifting star field while the saved
// profiles load, then it replaces itself with SelectOrganizationScreen 300 ms later. On the very
// first launch it waits for "Launch Torvane" instead and remembers "has_launched_before".
class TorvaneSplashScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOpeningMs = 2500;
    static constexpr int kHandOverDelayMs = 300;

    TorvaneSplashScreen(Clock *clock = nullptr, MultiUserState *users = nullptr,
        ThemeState *theme = nullptr, QWidget *parent = nullptr);
    ~TorvaneSplashScreen() override;

    bool isFirstTime() const { return m_firstTime; }
    bool openingFinished() const { return m_openingDone; }
    void handOver();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void firstLaunchCheck();
    void maybeHandOver();
    void frame();
    void layoutChildren();
    bool isDark() const;
    qreal interval(qreal from, qreal to, QEasingCurve::Type curve) const;

    Clock *m_clock;
    QPointer<MultiUserState> m_users;
    QPointer<ThemeState> m_theme;
    ClockAnimation *m_main;
    ClockAnimation *m_shine;
    ClockAnimation *m_pulse;
    std::unique_ptr<StarField> m_stars;
    QPushButton *m_button;
    QWidget *m_launching;
    bool m_firstTime = true;
    bool m_checkDone = false;
    bool m_openingDone = false;
    bool m_handedOver = false;
};

} // namespace torvane
