#include "app_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace torvane {

QStringList AppFont::families(const QString &family)
{
    // The system's fallback list holds the colour emoji font last of some 160 families, and each
    // new size or weight of text that draws an emoji asks fontconfig about every family before
    // it. The symbol fonts ahead of it, in the system's order, keep ✓, 💰 and ⛰ in the plain
    // glyphs they had; the serif after it holds ⤓, which the others lack.
    static const QStringList kFallbacks {QStringLiteral("DejaVu Sans"),
        QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Symbols"),
        QStringLiteral("Noto Color Emoji"), QStringLiteral("DejaVu Serif")};
    // The family an alias ("monospace") resolves to: an alias in a list of families is passed
    // over for the next one named.
    QStringList list {QFontInfo(QFont(family)).family()};
    for (const QString &fallback : kFallbacks)
        if (!list.contains(fallback))
            list << fallback;
    return list;
}

void AppFont::apply(QApplication &app)
{
    QFont font = app.font();
    font.setFamilies(families(QFontInfo(font).family()));
    app.setFont(font);
}

} // namespace torvane
