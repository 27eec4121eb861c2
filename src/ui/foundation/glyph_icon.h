#pragma once

#include "ui/foundation/app_theme.h"

#include <QIcon>
#include <QString>

namespace torvane {

// An icon of one text glyph in a colour role, drawn in the look in force each time it is
// shown: a switch between light and dark reaches it without the icon being made again.
class GlyphIcon
{
public:
    static QIcon icon(const QString &glyph, AppTheme::Role role);
};

} // namespace torvane
