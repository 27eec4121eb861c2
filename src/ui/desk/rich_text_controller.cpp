/*
 * Keeps a note's formatting as a list of style ranges and answers which style holds at a position.
 * Applying a style cuts the existing ranges at the selection's edges, restyles the pieces inside,
 * sorts them by start and passes the list to the merge, which joins touching ranges of one style.
 */
#include "ui/desk/rich_text_controller.h"

#include <algorithm>

namespace torvane {

void RichTextController::applyFormatting(
    const NoteTextStyle &style, int selectionStart, int selectionEnd, int textLength)
{
    if (selectionStart < 0 || selectionEnd < 0 || selectionStart == selectionEnd) {
        m_ranges = {{style, 0, textLength}};
        return;
    }
    const int a = std::clamp(std::min(selectionStart, selectionEnd), 0, textLength);
    const int b = std::clamp(std::max(selectionStart, selectionEnd), 0, textLength);
    QList<TextFormat> next;
    bool covered = false;
    for (const TextFormat &r : std::as_const(m_ranges)) {
        if (a >= r.end || r.start >= b) {
            next.append(r);
            continue;
        }
        if (r.start < a)
            next.append({r.style, r.start, a});
        next.append({style, std::max(r.start, a), std::min(r.end, b)});
        if (b < r.end)
            next.append({r.style, b, r.end});
    }
    for (const TextFormat &r : std::as_const(next))
        covered = covered || (r.start <= a && r.end >= b);
    // Text that no range covered yet still needs the style: a range over 0 to 4 with a selection
    // of 2 to 8 leaves only 2 to 4 restyled, so 2 to 8 is added and the merge joins the two.
    if (!covered)
        next.append({style, a, b});
    std::stable_sort(next.begin(), next.end(),
        [](const TextFormat &x, const TextFormat &y) { return x.start < y.start; });
    m_ranges = mergeFormats(next, textLength);
}

QList<RichTextController::TextFormat> RichTextController::mergeFormats(
    const QList<TextFormat> &sorted, int textLength)
{
    QList<TextFormat> out;
    for (const TextFormat &r : sorted) {
        if (!out.isEmpty() && out.last().style == r.style && out.last().end >= r.start) {
            out.last().end = std::min(std::max(out.last().end, r.end), textLength);
            continue;
        }
        out.append(r);
    }
    return out;
}

NoteTextStyle RichTextController::getTextStyleAtPosition(
    int position, const NoteTextStyle &base) const
{
    NoteTextStyle style = base;
    // A later range in the list wins where two overlap.
    for (const TextFormat &r : m_ranges)
        if (r.start <= position && position < r.end)
            style = r.style;
    return style;
}

} // namespace torvane
