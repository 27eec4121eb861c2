#pragma once

class QApplication;

namespace torvane {

// The desktop's text scale, kept within 0.8 … 1.2 so no setting makes the forms unusable.
class TextScale
{
public:
    static constexpr double kMin = 0.8;
    static constexpr double kMax = 1.2;

    static double clamp(double factor);
    // The desktop's factor: the screen's logical DPI against 96 (where text scaling lands on X11).
    static double systemFactor();
    // The text scale in force: the desktop's factor within the bounds.
    static double factor();
    // Rescales the application font so the effective text scale is the clamped factor.
    static void apply(QApplication &app);
};

} // namespace torvane
