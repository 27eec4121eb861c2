#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace torvane::test {

// The classes a style sheet's rules name for each look, hue and size a widget can carry (`look`,
// `ink`, `fill`, `tint`, `wash`, `stripe`, `edge`, `textSize`, `radius`, `bold`): a widget that
// carries one is styled by a rule only when the rule names no class or a class of the widget's
// own chain, so a value whose rules name the wrong class leaves its wearer unstyled.
class SheetLooks
{
public:
    explicit SheetLooks(const QString &sheet);
    // "Class carries ink=\"positive\", styled for: Other, …" for each such property of `widget`
    // that the sheet styles only for other classes (joined by "; "), else empty.
    QString unstyled(const QWidget *widget) const;
    // The same for `root` and every widget under it, each wrong pair once.
    QStringList unstyledUnder(const QWidget *root) const;

private:
    // By property and value, the classes its rules name ("" for a rule that names none).
    QHash<QString, QHash<QString, QSet<QString>>> m_classes;
};

} // namespace torvane::test
