#include "key_hint_line.h"

namespace torvane {

KeyHintLine::KeyHintLine(const QStringList &hints, QWidget *parent)
    : QLabel(hints.join(QStringLiteral(" · ")), parent)
{
    setObjectName(QStringLiteral("keyHints"));
    setWordWrap(true);
    // Grey reads on the light and on the dark look alike.
    setStyleSheet(QStringLiteral("color:#8A8A8A;font-size:11px;"));
}

} // namespace torvane
