#pragma once

#include "ui/tables/table_action_strip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <cstdlib>

namespace torvane::test {

// Presses the button of `action` in a row's strip as a user does.
inline void pressAction(TableActionStrip *strip, int action)
{
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->buttonRect(action).center());
}

// The tool tip that shows with the pointer resting over the button of `action`.
inline QString actionTip(TableActionStrip *strip, int action)
{
    const QPoint at = strip->buttonRect(action).center();
    QHelpEvent help(QEvent::ToolTip, at, strip->mapToGlobal(at));
    QApplication::sendEvent(strip, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The pixels of the button of `action` that stand out from its fill: what its glyph draws.
inline int glyphPixels(TableActionStrip *strip, int action)
{
    const QImage image = strip->grab(strip->buttonRect(action)).toImage();
    const QColor fill = image.pixelColor(2, image.height() / 2);
    int glyph = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(image.pixelColor(x, y).lightness() - fill.lightness()) > 60)
                ++glyph;
    return glyph;
}

} // namespace torvane::test
