/*
 * Turns a note style into a Qt character format, writing the "off" values too, so that it can undo
 * bold or underline set earlier.
 */
#include "ui/desk/note_text_style.h"

namespace torvane {

QTextCharFormat NoteTextStyle::charFormat() const
{
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontPointSize(fontSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikethrough);
    format.setFontFamilies({family});
    return format;
}

} // namespace torvane
