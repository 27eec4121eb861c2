#pragma once

#include <functional>

class QWidget;

namespace torvane {

// Runs `redraw` each time the look at `widget` turns between light and dark, for what the
// foundation's helpers draw from colour roles once (a pixmap, a text's markup) rather than each
// time they paint. It lives as long as the widget.
class LookWatch
{
public:
    static void follow(QWidget *widget, std::function<void()> redraw);
};

} // namespace torvane
