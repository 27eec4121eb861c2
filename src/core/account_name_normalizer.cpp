#include "core/account_name_normalizer.h"

namespace torvane {

QString AccountNameNormalizer::decodeHtmlEntities(const QString &text)
{
    // Every posting compares names: most hold no entity and need no pass at all.
    if (!text.contains(u'&'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return out;
}

QString AccountNameNormalizer::normalize(const QString &name)
{
    const QString lowered = decodeHtmlEntities(name).trimmed().toLower();
    // Most names are single blanks between words already.
    bool collapsed = true;
    for (qsizetype i = 0; i < lowered.size() && collapsed; ++i)
        collapsed
            = !lowered.at(i).isSpace() || (lowered.at(i) == u' ' && !lowered.at(i + 1).isSpace());
    if (collapsed)
        return lowered;
    QString out;
    out.reserve(lowered.size());
    bool inSpace = false;
    for (const QChar c : lowered) {
        // QChar::isSpace covers tabs, line breaks, the no-break space and the other Unicode spaces.
        if (c.isSpace()) {
            inSpace = true;
            continue;
        }
        if (inSpace && !out.isEmpty())
            out += QLatin1Char(' ');
        inSpace = false;
        out += c;
    }
    return out;
}

} // namespace torvane
