#pragma once

#include "ui/desk/note_text_style.h"

#include <QList>

namespace torvane {

// The formatted ranges of a note's content while it is on screen (they are never stored): a
// style over [start, end) of the text. The text and the selection stay in the editor's own
// field. Ranges stay where they are when the text changes; what reaches past the end of the
// text is not drawn.
class RichTextController
{
public:
    struct TextFormat
    {
        NoteTextStyle style;
        int start = 0;
        int end = 0;
        bool operator==(const TextFormat &) const = default;
    };

    // Gives the selection [selectionStart, selectionEnd) the style, splitting the ranges it
    // cuts; without a selection the style covers the whole text.
    void applyFormatting(
        const NoteTextStyle &style, int selectionStart, int selectionEnd, int textLength);
    // The style at `position`: `base` with every range holding it laid over.
    NoteTextStyle getTextStyleAtPosition(int position, const NoteTextStyle &base) const;
    const QList<TextFormat> &ranges() const { return m_ranges; }
    void setRanges(const QList<TextFormat> &ranges) { m_ranges = ranges; }

private:
    static QList<TextFormat> mergeFormats(const QList<TextFormat> &sorted, int textLength);

    QList<TextFormat> m_ranges;
};

} // namespace torvane
