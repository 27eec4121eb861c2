#pragma once

class QLayout;

namespace torvane {

// Empties `layout` and its inner layouts. Each widget leaves the screen at once and is deleted
// once the event that replaced it has returned, so a button may clear the layout it sits in.
void clearLayout(QLayout *layout);

} // namespace torvane
