/*
 * Joins the hints into one wrapping label, named and tagged for the style sheet.
 */
#include "key_hint_line.h"

namespace torvane {

KeyHintLine::KeyHintLine(const QStringList &hints, QWidget *parent)
    : QLabel(hints.join(QStringLiteral(" · ")), parent)
{
    setObjectName(QStringLiteral("keyHints"));
    setWordWrap(true);
    setProperty("look", "caption");
}

} // namespace torvane
