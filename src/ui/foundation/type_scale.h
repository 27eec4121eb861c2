#pragma once

namespace torvane {

// The few text sizes the application uses, in logical pixels at a text scale of 1. Style sheets
// take their font sizes from here, scaled by `TextScale`, since a px size does not follow the
// desktop's text scale by itself.
class TypeScale
{
public:
    enum class Size {
        Tiny, // 10: marks inside drawings, the title bar's badge
        Caption, // 11: hints, tags, badges
        Small, // 12: field errors, secondary lines
        Body, // 14
        Subtitle, // 16: sheet headers, emphasised lines
        Title, // 18: sheet and card titles
        Headline, // 20: confirmation titles, tile glyphs
        Display, // 28: the shortcut label
        Glyph, // 40: large symbols standing for a picture
    };

    // The size's name as the style sheet's `@{name}` and the `textSize` property call it.
    static const char *name(Size size);
    static int basePixels(Size size);
    static int pixels(Size size, double factor);
    // At the text scale in force.
    static int pixels(Size size);
};

} // namespace torvane
