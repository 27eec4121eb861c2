#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// The kinds of loan the form offers, with the glyph and colour each is shown with; any other
// text (a stored type not in the list) gets the bank glyph and the brand purple.
class LoanTypes
{
public:
    static const QStringList &names();
    static QString glyph(const QString &type);
    // The chip tone the sheet colours the type in: "blue", "green", "red", "purple", "orange",
    // "pink", "amber" or "brand".
    static const char *tone(const QString &type);
};

} // namespace torvane
