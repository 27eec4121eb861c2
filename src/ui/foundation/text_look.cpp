/*
 * Marks widgets with the dynamic properties textSize, ink and bold for style sheet selectors to
 * match; no font or colour is set here.
 */
#include "ui/foundation/text_look.h"

#include "ui/foundation/glyph_label.h"

#include <QLabel>

namespace torvane {

void TextLook::set(QWidget *widget, TypeScale::Size size, const char *ink, bool bold)
{
    widget->setProperty("textSize", TypeScale::name(size));
    widget->setProperty("ink", ink);
    widget->setProperty("bold", bold);
}

// Leaves textSize as it was, so a size set by an earlier call stays in place.
void TextLook::set(QWidget *widget, const char *ink, bool bold)
{
    widget->setProperty("ink", ink);
    widget->setProperty("bold", bold);
}

QLabel *TextLook::label(const QString &text, TypeScale::Size size, const char *ink, bool bold,
    const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    set(label, size, ink, bold);
    return label;
}

} // namespace torvane
