#pragma once

class QWidget;

namespace torvane {

// Shows or hides a widget the way setVisible() does, but leaves a widget that is not hidden as it
// is. Qt styles a widget on every setVisible(true), even one that shows anyway with its parent;
// a widget still being built is then styled again once it reaches its window, and once more for
// every parent it is moved into on the way.
class WidgetVisibility
{
public:
    static void set(QWidget *widget, bool visible);
};

} // namespace torvane
