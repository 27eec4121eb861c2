/*
 * Finds tagged stretches by plain text search and hands them back raw or with entities replaced.
 * The two block methods return views into the caller's text, so that text must outlive them; the
 * other methods return strings of their own. All the field and value lookups rest on the search in
 * field, and the value methods decode what it finds. A reader cuts a record out with blocks and
 * then asks for its fields within that view.
 */
#include "busy_text.h"

#include "core/account_name_normalizer.h"

namespace torvane {

namespace {

// The closing bracket is part of the search text, so "Account" does not match <AccountGroup>, and
// an opening tag with attributes is not found.
QString openTag(const QString &tag)
{
    return QLatin1Char('<') + tag + QLatin1Char('>');
}
QString closeTag(const QString &tag)
{
    return QStringLiteral("</") + tag + QLatin1Char('>');
}

} // namespace

QList<QStringView> BusyText::blocks(QStringView text, const QString &tag)
{
    const QString open = openTag(tag);
    const QString close = closeTag(tag);
    QList<QStringView> out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(open, from);
        if (at < 0)
            break;
        // Nesting is not followed: <A><A>x</A></A> gives the single block "<A>x", and the last
        // closing tag is left over.
        const qsizetype start = at + open.size();
        const qsizetype end = text.indexOf(close, start);
        if (end < 0)
            break; // no later opening tag can be closed either
        out.append(text.mid(start, end - start));
        from = end + close.size();
    }
    return out;
}

std::optional<QStringView> BusyText::firstBlock(QStringView text, const QString &tag)
{
    const QString open = openTag(tag);
    const qsizetype at = text.indexOf(open);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + open.size();
    const qsizetype end = text.indexOf(closeTag(tag), start);
    if (end < 0)
        return std::nullopt;
    return text.mid(start, end - start);
}

std::optional<QString> BusyText::field(QStringView text, const QString &tag)
{
    const QString open = openTag(tag);
    const QString close = closeTag(tag);
    qsizetype at = text.indexOf(open);
    qsizetype end = -1;
    while (at >= 0) {
        const qsizetype start = at + open.size();
        // A close once found also serves the later opening tags that lie before it, so a run of
        // unclosed openings does not repeat this search. In "<Name>a<Name>b</Name>" the second
        // opening comes before the close, so the first is passed over and "b" is returned, where
        // firstBlock gives "a<Name>b".
        if (end < start)
            end = text.indexOf(close, start);
        if (end < 0)
            return std::nullopt;
        const qsizetype next = text.indexOf(open, start);
        if (next < 0 || next > end)
            return text.mid(start, end - start).toString();
        at = next;
    }
    return std::nullopt;
}

QString BusyText::fieldOr(QStringView text, const QString &tag, const QString &fallback)
{
    return field(text, tag).value_or(fallback);
}

std::optional<QString> BusyText::firstField(QStringView text, const QStringList &tags)
{
    for (const QString &tag : tags) {
        if (auto value = field(text, tag))
            return value;
    }
    return std::nullopt;
}

QString BusyText::value(QStringView text, const QString &tag, const QString &fallback)
{
    const auto raw = field(text, tag);
    return raw ? decode(*raw) : fallback;
}

QString BusyText::firstValue(QStringView text, const QStringList &tags, const QString &fallback)
{
    const auto raw = firstField(text, tags);
    return raw ? decode(*raw) : fallback;
}

QString BusyText::outside(QStringView text, const QStringList &tags)
{
    QString out = text.toString();
    // Each tag is cut from what the tags before it left. An opening tag without a close ends the
    // pass for its tag, and the rest of the text is kept as it stands.
    for (const QString &tag : tags) {
        const QString open = openTag(tag);
        const QString close = closeTag(tag);
        QString kept;
        kept.reserve(out.size());
        qsizetype from = 0;
        while (true) {
            const qsizetype at = out.indexOf(open, from);
            const qsizetype end = at < 0 ? -1 : out.indexOf(close, at + open.size());
            if (end < 0)
                break;
            kept += QStringView(out).mid(from, at - from);
            from = end + close.size();
        }
        kept += QStringView(out).mid(from);
        out = kept;
    }
    return out;
}

QString BusyText::decode(QStringView raw)
{
    static const struct
    {
        QLatin1String entity;
        QChar value;
    } kEntities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&#39;"), QLatin1Char('\'')},
        {QLatin1String("&apos;"), QLatin1Char('\'')},
        {QLatin1String("&nbsp;"), QLatin1Char(' ')},
    };
    QString out;
    out.reserve(raw.size());
    // Decoded characters are not looked at again: "&amp;lt;" becomes "&lt;", because i jumps past
    // "&amp;" and the remaining "lt;" is copied as it is. Repeated replacing over the whole string
    // would wrongly turn it into "<".
    for (qsizetype i = 0; i < raw.size();) {
        bool replaced = false;
        if (raw[i] == QLatin1Char('&')) {
            for (const auto &known : kEntities) {
                if (raw.mid(i).startsWith(known.entity)) {
                    out += known.value;
                    i += known.entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += raw[i++];
    }
    return out;
}

QString BusyText::accountName(QStringView raw)
{
    return AccountNameNormalizer::decodeHtmlEntities(raw.toString());
}

QString BusyText::financialYear(QStringView text)
{
    const QLatin1String marker("FinYear=\"");
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = text.indexOf(QLatin1Char('"'), start);
    // The one test covers both a missing closing quote (end is -1) and an empty value (end equals
    // start).
    return end <= start ? QString() : text.mid(start, end - start).toString();
}

} // namespace torvane
