#pragma once

#include "ui/foundation/app_theme.h"

#include <QString>

class QLabel;
class QWidget;

namespace torvane {

// The pieces the dashboard's cards and panels are made of, and how they write money: "₹" and
// whole rupees without digit grouping.
class DashboardStyle
{
public:
    // The hues of the cards; the sheet paints each look in each of them.
    enum class Hue { Green, Orange, Red, Blue, Purple, Muted };
    // The hue as the sheet's `hue` property names it.
    static const char *name(Hue hue);
    // The hue's text tone, as the sheet's `ink` property names it.
    static const char *ink(Hue hue);
    // The hue's colour role, for what is painted rather than styled, such as a chart.
    static AppTheme::Role role(Hue hue);
    static constexpr Hue green() { return Hue::Green; }
    static constexpr Hue orange() { return Hue::Orange; }
    static constexpr Hue red() { return Hue::Red; }
    static constexpr Hue blue() { return Hue::Blue; }
    static constexpr Hue purple() { return Hue::Purple; }

    // Halves away from zero: "₹1500" for 1499.6, "₹-300" for -300.2.
    static QString rupees(double amount);
    // Cut toward zero: "₹1234" for 1234.99.
    static QString rupeesCut(double amount);

    // A rounded pill filled with the hue, white bold text.
    static QLabel *chip(const QString &text, Hue hue, QWidget *parent);
    static void setChipHue(QLabel *chip, Hue hue);
    // A pale pill of the hue with text of its deeper tone.
    static QLabel *paleChip(const QString &text, Hue hue, QWidget *parent);
    // A rounded square holding `glyph`, filled with a two-tone gradient of the hue.
    static QLabel *iconTile(const QString &glyph, Hue hue, QWidget *parent, int size = 40);
    // A box tinted with the hue fading to the card's colour, with a thin border of it; the
    // caller gives it a layout.
    static QWidget *tintedBox(Hue hue, QWidget *parent);
    // Text in one of the sheet's inks: "text", "muted", "onFill" or a hue's ink.
    static QLabel *text(
        const QString &text, int pixelSize, bool bold, const char *ink, QWidget *parent);
    static QLabel *text(const QString &text, int pixelSize, bool bold, Hue hue, QWidget *parent);
};

} // namespace torvane
