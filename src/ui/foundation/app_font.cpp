#include "app_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace torvane {

void AppFont::apply(QApplication &app)
{
    // The system's fallback list holds the colour emoji font last of some 160 families, and each
    // new size or weight of text that draws an emoji asks fontconfig about every family before
    // it. The symbol fonts ahead of it, in the system's order, keep ✓, 💰 and ⛰ in the plain
    // glyphs they had.
    static const QStringList kFallbacks {QStringLiteral("DejaVu Sans"),
        QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Symbols"),
        QStringLiteral("Noto Color Emoji")};
    QFont font = app.font();
    // The family the desktop's default resolves to: an alias ("Sans Serif") in a list of
    // families is passed over for the next one named.
    QStringList families {QFontInfo(font).family()};
    for (const QString &family : kFallbacks)
        if (!families.contains(family))
            families << family;
    font.setFamilies(families);
    app.setFont(font);
}

} // namespace torvane
