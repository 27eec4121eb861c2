#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace torvane {

// The pieces the dashboard's cards and panels are made of, and how they write money: "₹" and
// whole rupees without digit grouping.
class DashboardStyle
{
public:
    // The hues of the cards, from the theme's roles.
    static QColor green();
    static QColor orange();
    static QColor red();
    static QColor blue();
    static QColor purple();
    // The same hues fixed at their light values, for tables filled before any look is chosen.
    static inline const QColor kGreen = QColor(0x4C, 0xAF, 0x50);
    static inline const QColor kPurple = QColor(0x9C, 0x27, 0xB0);
    static inline const QColor kBlue = QColor(0x21, 0x96, 0xF3);

    // Halves away from zero: "₹1500" for 1499.6, "₹-300" for -300.2.
    static QString rupees(double amount);
    // Cut toward zero: "₹1234" for 1234.99.
    static QString rupeesCut(double amount);

    // A rounded pill filled with `color`, white bold text.
    static QLabel *chip(const QString &text, const QColor &color, QWidget *parent);
    static void setChipColor(QLabel *chip, const QColor &color);
    // A pale pill of `color` with dark text of that colour.
    static QLabel *paleChip(const QString &text, const QColor &color, QWidget *parent);
    // A rounded square holding `glyph`, filled with a two-tone gradient of `color`.
    static QLabel *iconTile(
        const QString &glyph, const QColor &color, QWidget *parent, int size = 40);
    // A box tinted with `color` fading to the card's colour, with a thin border of it; the
    // caller gives it a layout.
    static QWidget *tintedBox(const QColor &color, bool dark, QWidget *parent);
    static QLabel *text(
        const QString &text, int pixelSize, bool bold, const QColor &color, QWidget *parent);
    // The same for text on the page itself, whose colour changes with the look: written again
    // on every switch between light and dark.
    static QLabel *themedText(
        const QString &text, int pixelSize, bool bold, QColor (*color)(bool dark), QWidget *parent);
    static QColor primaryText(bool dark);
    static QColor secondaryText(bool dark);
};

} // namespace torvane
