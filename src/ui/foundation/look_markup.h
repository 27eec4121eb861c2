#pragma once

#include <QString>

class QLabel;

namespace torvane {

// Rich text whose colours and sizes are written as the application's sheet writes them: a role
// as `${link}` (or `${link/26}` at an alpha of 0 to 255) and a step of the type scale as
// `@{subtitle}`. The label shows it filled in its own look, and again each time that look
// changes, so a switch between light and dark reaches the colours inside the text.
class LookMarkup
{
public:
    static void set(QLabel *label, const QString &markup);
    // `text` made safe to put into markup: HTML escaped, and a "$" or "@" the user typed is
    // never read as a role or a size.
    static QString escaped(const QString &text);
};

} // namespace torvane
