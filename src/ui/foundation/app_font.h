#pragma once

#include <QStringList>

class QApplication;

namespace torvane {

// The application font's families: the desktop's own, then the fonts its symbols and emoji are
// drawn from, named so that text finds them at once.
class AppFont
{
public:
    static void apply(QApplication &app);
    // `family` (what it resolves to, if an alias), then the fonts symbols and emoji are drawn
    // from: what a font of another family is given, so that an emoji in it does not send each
    // new size and weight through the system's whole fallback list.
    static QStringList families(const QString &family);
};

} // namespace torvane
