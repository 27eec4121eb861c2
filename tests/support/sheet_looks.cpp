#include "support/sheet_looks.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace torvane::test {

SheetLooks::SheetLooks(const QString &sheet)
{
    QString text = sheet;
    text.remove(QRegularExpression(
        QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression rule(QStringLiteral("([^{}]*)\\{[^}]*\\}"));
    // A compound selector that asks for a look, with the class it names first (none for "*" or
    // an id).
    static const QRegularExpression compound(
        QStringLiteral("(?:^|[\\s,>])([A-Za-z][\\w-]*)?[^\\s,>]*\\[look=\"([^\"]+)\"\\]"));
    for (const auto &found : rule.globalMatch(text))
        for (const auto &part : compound.globalMatch(found.captured(1)))
            m_classes[part.captured(2)].insert(part.captured(1));
}

QString SheetLooks::unstyled(const QWidget *widget) const
{
    const QString look = widget->property("look").toString();
    const auto named = m_classes.constFind(look);
    if (look.isEmpty() || named == m_classes.cend() || named->contains(QString()))
        return {};
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass())
        if (named->contains(QString::fromLatin1(meta->className())))
            return {};
    QStringList classes = named->values();
    std::sort(classes.begin(), classes.end());
    return QStringLiteral("%1 wears \"%2\", styled for: %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), look,
            classes.join(QStringLiteral(", ")));
}

QStringList SheetLooks::unstyledUnder(const QWidget *root) const
{
    QStringList out {unstyled(root)};
    for (const QWidget *child : root->findChildren<QWidget *>())
        out.append(unstyled(child));
    out.removeAll(QString());
    out.removeDuplicates();
    return out;
}

} // namespace torvane::test
