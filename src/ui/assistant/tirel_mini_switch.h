#pragma once

#include <QAbstractButton>

namespace torvane {

class Clock;
class ClockAnimation;

// The mini assistant's V1 / V1+ switch: a track whose knob slides to the checked side in
// 200 ms.
class TirelMiniSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TirelMiniSwitch(Clock *clock, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {44, 24}; }
    // 0 at the V1 side, 1 at the V1+ side.
    qreal knobPosition() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClockAnimation *m_knob;
};

} // namespace torvane
