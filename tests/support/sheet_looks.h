#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace torvane::test {

// The classes a style sheet's rules name for each look: a widget that wears a look is styled by
// a rule only when the rule names no class or a class of the widget's own chain, so a look whose
// rules name the wrong class leaves its wearer unstyled.
class SheetLooks
{
public:
    explicit SheetLooks(const QString &sheet);
    // "Class wears \"look\", styled for: Other, …" when `widget` wears a look the sheet styles
    // only for other classes, else empty.
    QString unstyled(const QWidget *widget) const;
    // The same for `root` and every widget under it, each wrong pair once.
    QStringList unstyledUnder(const QWidget *root) const;

private:
    // By look, the classes its rules name ("" for a rule that names none).
    QHash<QString, QSet<QString>> m_classes;
};

} // namespace torvane::test
