#pragma once

#include <QString>

namespace torvane {

// One tool of the accountant tools catalogue. `icon` names a Material icon; `hue` the shade of
// the palette the tool is drawn in, which the application's sheet paints in either look.
struct CATool
{
    enum class Hue {
        Green,
        Blue,
        Orange,
        Red,
        Purple,
        DeepPurple,
        Indigo,
        Teal,
        Cyan,
        DeepOrange,
        Grey,
        Accent, // the screen's purple
        Brown,
        Pink,
    };
    // The name the sheet's rules know a hue by ("green").
    static const char *hueName(Hue hue)
    {
        constexpr const char *kNames[] = {"green", "blue", "orange", "red", "purple", "deepPurple",
            "indigo", "teal", "cyan", "deepOrange", "grey", "accent", "brown", "pink"};
        return kNames[int(hue)];
    }

    QString title;
    QString description;
    QString icon;
    Hue hue = Hue::Grey;
};

} // namespace torvane
