#pragma once

class QApplication;

namespace torvane {

// The application font's families: the desktop's own, then the fonts its symbols and emoji are
// drawn from, named so that text finds them at once.
class AppFont
{
public:
    static void apply(QApplication &app);
};

} // namespace torvane
