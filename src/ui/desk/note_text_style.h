#pragma once

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QString>
#include <QTextCharFormat>

namespace torvane {

// The whole style the notes toolbar gives a piece of text; every property is always set, so a
// style laid over another replaces it.
struct NoteTextStyle
{
    QColor color = AppTheme::color(AppTheme::Role::NoteInk, false);
    double fontSize = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    QString family = QStringLiteral("Roboto");

    bool operator==(const NoteTextStyle &) const = default;
    QTextCharFormat charFormat() const;
};

} // namespace torvane
