/*
 * Finds widgets whose property values a style sheet styles only for other classes. The constructor
 * reads the sheet's selectors into m_classes by property and value; unstyled() checks one widget
 * against that table, and unstyledUnder() gathers the findings for a whole tree.
 */
#include "support/sheet_looks.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace torvane::test {

namespace {

constexpr const char *kProperties[]
    = {"look", "ink", "fill", "tint", "wash", "stripe", "edge", "textSize", "radius", "bold"};

// Walks up the base classes, so a rule for QWidget also covers a QLabel.
bool chainNamesOneOf(const QWidget *widget, const QSet<QString> &classes)
{
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass())
        if (classes.contains(QString::fromLatin1(meta->className())))
            return true;
    return false;
}

} // namespace

SheetLooks::SheetLooks(const QString &sheet)
{
    QString text = sheet;
    // Comments go first, as braces or selectors inside them would be read as rules.
    text.remove(QRegularExpression(
        QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression rule(QStringLiteral("([^{}]*)\\{[^}]*\\}"));
    // One compound selector: the class it names first (none for "*" or an id), then its
    // attributes.
    static const QRegularExpression compound(
        QStringLiteral("(?:^|[\\s,>])([A-Za-z][\\w-]*)?([^\\s,>]*)"));
    static const QRegularExpression attribute(QStringLiteral("\\[([\\w-]+)=\"([^\"]+)\"\\]"));
    // QLabel[ink="positive"] adds "QLabel" under "ink" and "positive"; *[ink="positive"] adds an
    // empty name there.
    for (const auto &found : rule.globalMatch(text))
        for (const auto &part : compound.globalMatch(found.captured(1)))
            for (const auto &attr : attribute.globalMatch(part.captured(2)))
                m_classes[attr.captured(1)][attr.captured(2)].insert(part.captured(1));
}

QString SheetLooks::unstyled(const QWidget *widget) const
{
    QStringList out;
    for (const char *property : kProperties) {
        const QString value = widget->property(property).toString();
        const auto values = m_classes.constFind(QString::fromLatin1(property));
        // A property or value that the sheet never names is passed over, not reported.
        if (value.isEmpty() || values == m_classes.cend())
            continue;
        const auto named = values->constFind(value);
        // The empty name stands for a rule without a class, which is taken to fit every widget.
        if (named == values->cend() || named->contains(QString())
            || chainNamesOneOf(widget, *named))
            continue;
        QStringList classes = named->values();
        // A set has no fixed order; sorting keeps the message the same from run to run.
        std::sort(classes.begin(), classes.end());
        out << QStringLiteral("%1 carries %2=\"%3\", styled for: %4")
                   .arg(QString::fromLatin1(widget->metaObject()->className()),
                       QString::fromLatin1(property), value, classes.join(QStringLiteral(", ")));
    }
    return out.join(QStringLiteral("; "));
}

QStringList SheetLooks::unstyledUnder(const QWidget *root) const
{
    // findChildren() leaves out the root, so it is checked separately.
    QStringList out {unstyled(root)};
    for (const QWidget *child : root->findChildren<QWidget *>())
        out.append(unstyled(child));
    // Widgets with nothing to report gave empty strings.
    out.removeAll(QString());
    out.removeDuplicates();
    return out;
}

} // namespace torvane::test
