#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace torvane {

// The kinds of loan the form offers, with the glyph and colour each is shown with; any other
// text (a stored type not in the list) gets the bank glyph and the brand purple.
class LoanTypes
{
public:
    static inline const QColor kBrandPurple = QColor(0x6A, 0x0D, 0xAD);

    static const QStringList &names();
    static QString glyph(const QString &type);
    static QColor color(const QString &type);
};

} // namespace torvane
