/*
 * Checks how RichTextController lays styles over stretches of text and reads them back. Ranges go
 * in through setRanges, applyFormatting rewrites them, and ranges() must give the exact list in
 * text order. A range holds its start but not its end.
 */
#include "ui/desk/rich_text_controller.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using TextFormat = RichTextController::TextFormat;

// Styles are compared whole, so the family tells apart two styles that agree on bold and italic.
NoteTextStyle noteStyle(bool bold, bool italic, const char *family = "Roboto")
{
    NoteTextStyle style;
    style.bold = bold;
    style.italic = italic;
    style.family = QString::fromLatin1(family);
    return style;
}

TEST(RichTextController, AppliesAStyleOverTheSelectionOrTheWholeText)
{
    const NoteTextStyle a = noteStyle(true, false), b = noteStyle(false, false, "Lato"),
                        t = noteStyle(false, true);
    struct Case
    {
        const char *what;
        QList<TextFormat> before;
        // A from and to of -1 mean no selection, and length then sets the end of the new range.
        int from, to, length;
        QList<TextFormat> after;
    } cases[] = {
        {"no selection covers the text", {{a, 2, 4}}, -1, -1, 11, {{t, 0, 11}}},
        {"a selection inside one range splits it", {{a, 0, 10}}, 3, 7, 10,
            {{a, 0, 3}, {t, 3, 7}, {a, 7, 10}}},
        {"a selection across two ranges", {{a, 0, 10}, {b, 10, 20}}, 5, 15, 20,
            {{a, 0, 5}, {t, 5, 15}, {b, 15, 20}}},
        {"the whole text over a small range", {{a, 2, 4}}, 0, 11, 11, {{t, 0, 11}}},
        {"a selection made backwards", {}, 6, 2, 8, {{t, 2, 6}}},
    };
    // A new controller for each case keeps ranges from leaking into the next. In the split case, 3
    // to 7 inside 0 to 10 leaves 0 to 3 and 7 to 10 in the old style.
    for (const Case &c : cases) {
        RichTextController formats;
        formats.setRanges(c.before);
        formats.applyFormatting(t, c.from, c.to, c.length);
        EXPECT_EQ(formats.ranges(), c.after) << c.what;
    }
}

TEST(RichTextController, ReadsTheStyleAtAPositionOverTheBase)
{
    RichTextController formats;
    const NoteTextStyle bold = noteStyle(true, false);
    // Positions 2, 3 and 4 are bold; 5 already falls back to the base style.
    formats.setRanges({{bold, 2, 5}});
    EXPECT_EQ(formats.getTextStyleAtPosition(2, NoteTextStyle()), bold);
    EXPECT_EQ(formats.getTextStyleAtPosition(5, NoteTextStyle()), NoteTextStyle())
        << "the end is outside";
}

} // namespace
} // namespace torvane
