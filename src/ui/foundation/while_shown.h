#pragma once

class QAbstractAnimation;
class QTimeLine;
class QWidget;

namespace torvane {

class ClockAnimation;

// Holds an endless animation still while `widget` is off screen (its page covered by another,
// its tab not current, its window minimised) and lets it go on when the widget shows again, so
// a screen left open spends no processor time on what nobody sees. An animation its owner
// stopped stays stopped. It lives as long as the widget.
//
//   swing->start();
//   WhileShown::run(swing, glyph);
class WhileShown
{
public:
    static void run(QAbstractAnimation *animation, QWidget *widget);
    static void run(QTimeLine *timeLine, QWidget *widget);
    static void run(ClockAnimation *animation, QWidget *widget);
};

} // namespace torvane
