#pragma once

#include "ui/foundation/app_theme.h"

#include <QIcon>
#include <QString>

namespace torvane {

// An icon drawn from a short glyph ("✎", "🗑") in one colour role, for row actions and buttons;
// it is drawn in the look in force each time it is shown.
QIcon masterGlyphIcon(const QString &glyph, AppTheme::Role role, int size = 18);

} // namespace torvane
