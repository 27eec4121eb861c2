#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace torvane {

// An icon drawn from a short glyph ("✎", "🗑") in one colour, for row actions and buttons.
QIcon masterGlyphIcon(const QString &glyph, const QColor &color, int size = 18);

} // namespace torvane
