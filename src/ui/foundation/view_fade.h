#pragma once

#include <QEasingCurve>

class QAbstractScrollArea;

namespace torvane {

// Fades a scrolled page in once as it opens. The view fades, not the content in it, so each frame
// draws what shows rather than the whole length of the page; the effect is dropped once the page
// is in, so drawing it costs nothing more afterwards.
void fadeInView(QAbstractScrollArea *scroll, int ms, QEasingCurve curve);

} // namespace torvane
