/*
 * Derives the text scale from the primary screen's DPI and corrects the application font when that
 * scale lies out of bounds.
 */
#include "text_scale.h"

#include <QApplication>
#include <QScreen>

namespace torvane {

double TextScale::clamp(double factor)
{
    // Negated so that NaN, for which each comparison is false, also gives 1.0.
    if (!(factor > 0))
        return 1.0;
    return qBound(kMin, factor, kMax);
}

double TextScale::systemFactor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

double TextScale::factor()
{
    return clamp(systemFactor());
}

void TextScale::apply(QApplication &app)
{
    const double factor = systemFactor();
    const double clamped = clamp(factor);
    if (qFuzzyCompare(factor, clamped))
        return;
    // Point sizes already follow the DPI; undo the part beyond the clamp.
    QFont font = app.font();
    // At 144 DPI the factor is 1.5 and the clamp 1.2, so 10 pt becomes 8 pt. A font sized in
    // pixels reports -1 here and keeps its size.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * clamped / factor);
    app.setFont(font);
}

} // namespace torvane
