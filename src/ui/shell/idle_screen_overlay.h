#pragma once

#include "core/clock.h"

#include <QPointer>
#include <QWidget>

namespace torvane {

class ActivityDetector;
class ClockAnimation;

// Lays the idle picture over its content after a quiet spell (30 s unless the system settings
// say otherwise) without activity in it, fading in over 800 ms; the next press or key fades it
// out again. Switched off, it never comes. The content fills the widget.
class IdleScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 800;

    IdleScreenOverlay(QWidget *content, Clock *clock = nullptr, QWidget *parent = nullptr);

    bool isIdleScreenVisible() const;
    // The picture layer (objectName "idleScreen"); hidden while not shown.
    QWidget *idleScreen() const { return m_screen; }
    qreal idleOpacity() const;
    ActivityDetector *detector() const { return m_detector; }

    void showIdleScreen();
    void hideIdleScreen();
    // The system settings' "Enable Idle Screen" and "Idle Timeout" (seconds).
    void setIdleScreen(bool enabled, int timeoutSeconds);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restoreFocus();

    QWidget *m_content;
    QWidget *m_screen;
    ClockAnimation *m_fade;
    ActivityDetector *m_detector;
    // Where the keyboard focus was when the picture came; it goes back there afterwards.
    QPointer<QWidget> m_focusBefore;
    bool m_visible = false;
};

} // namespace torvane
