/*
 * Maps each text size to its style sheet name and base pixels, and scales those pixels by a
 * clamped factor. A new size needs a case in both switches, or it falls through to the Body
 * values.
 */
#include "ui/foundation/type_scale.h"

#include "ui/foundation/text_scale.h"

#include <cmath>

namespace torvane {

const char *TypeScale::name(Size size)
{
    switch (size) {
    case Size::Tiny:
        return "tiny";
    case Size::Caption:
        return "caption";
    case Size::Small:
        return "small";
    case Size::Body:
        return "body";
    case Size::Subtitle:
        return "subtitle";
    case Size::Title:
        return "title";
    case Size::Headline:
        return "headline";
    case Size::Display:
        return "display";
    case Size::Glyph:
        return "glyph";
    }
    // Reached only by a value without a case above.
    return "body";
}

int TypeScale::basePixels(Size size)
{
    switch (size) {
    case Size::Tiny:
        return 10;
    case Size::Caption:
        return 11;
    case Size::Small:
        return 12;
    case Size::Body:
        return 14;
    case Size::Subtitle:
        return 16;
    case Size::Title:
        return 18;
    case Size::Headline:
        return 20;
    case Size::Display:
        return 28;
    case Size::Glyph:
        return 40;
    }
    return 14;
}

int TypeScale::pixels(Size size, double factor)
{
    // Clamped here too, so a raw factor may be passed: Body at 1.5 gives 14 * 1.2 = 16.8, rounded
    // to 17.
    return int(std::lround(basePixels(size) * TextScale::clamp(factor)));
}

int TypeScale::pixels(Size size)
{
    return pixels(size, TextScale::factor());
}

} // namespace torvane
