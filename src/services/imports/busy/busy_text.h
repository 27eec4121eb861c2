#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace torvane {

// Cuts blocks and fields out of a Busy export by tag, without parsing it as XML, so a file that
// is not well-formed (a bare "&", an undeclared entity, a stray tag) still gives its records.
// Every search runs forward only: a missing closing tag costs one pass over the text, never a
// search per opening tag. Nothing of a DOCTYPE or an entity declaration is ever acted on.
class BusyText
{
public:
    // The inner texts of the shortest non-overlapping <tag>…</tag> stretches, in text order;
    // tags are exact and case-sensitive, and a stretch may span lines.
    static QList<QStringView> blocks(QStringView text, const QString &tag);
    static std::optional<QStringView> firstBlock(QStringView text, const QString &tag);
    // The raw value of the first complete <tag>value</tag>; it may span lines. An opening tag
    // that another opening tag of the same name follows before its close is passed over.
    static std::optional<QString> field(QStringView text, const QString &tag);
    static QString fieldOr(QStringView text, const QString &tag, const QString &fallback);
    // The first of `tags` that occurs at all (an empty value included).
    static std::optional<QString> firstField(QStringView text, const QStringList &tags);
    // A field decoded once, or `fallback` when the tag does not occur.
    static QString value(QStringView text, const QString &tag, const QString &fallback = {});
    static QString firstValue(
        QStringView text, const QStringList &tags, const QString &fallback = {});
    // `text` with every block of the given tags taken out: the fields of a record's own level.
    static QString outside(QStringView text, const QStringList &tags);

    // The named entities (&amp; &lt; &gt; &quot; &#39; &apos; &nbsp;) decoded in one pass; an
    // entity the file never declared stays as written.
    static QString decode(QStringView raw);
    // A value that names an account, decoded as account names are everywhere.
    static QString accountName(QStringView raw);
    // The text between the quotes after the first `FinYear=`, or empty.
    static QString financialYear(QStringView text);
};

} // namespace torvane
