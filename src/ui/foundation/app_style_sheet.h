#pragma once

#include "ui/foundation/app_theme.h"

#include <QPalette>
#include <QString>
#include <QVariant>

class QWidget;

namespace torvane {

// The application's one style sheet and palette, made from the colour roles of `AppTheme` and the
// sizes of `TypeScale`. A widget takes a look by a property, `setProperty("look", "card")`, and
// the sheet's selectors do the rest, so a switch between light and dark reaches every widget.
class AppStyleSheet
{
public:
    static QPalette palette(bool dark);
    // `textFactor` is the text scale the sizes follow.
    static QString styleSheet(bool dark, double textFactor);
    // `text` with the sheet's roles (`${role}`, `${role/alpha}`) in the look `dark` and its sizes
    // (`@{size}`) at the text scale in force.
    static QString fill(const QString &text, bool dark);
    // Sets the palette on the application and the sheet on the application's window (on the
    // application, without one), at the text scale in force, and has every widget styled again:
    // how the application switches between light and dark.
    static void apply(bool dark);
    // The window that holds the sheet, or none. Held by the window, the sheet is matched only
    // against widgets inside it: a part built apart is matched once, when it joins the window,
    // not again at each step it takes towards it. The sheet in force moves to it; a window that
    // closes takes its sheet with it.
    static void setWindow(QWidget *window);
    // Polishes a part built apart (and every widget in it) before it joins the window. A part
    // that joins unpolished is matched against the sheet as it joins and again when it is shown;
    // polished apart, where no sheet holds, it is matched once. Returns `part`.
    static QWidget *polishApart(QWidget *part);
    // Draws `page` and what it holds in a light or dark look of the page's own, whatever the
    // application's: the page holds the rules of its looks ("infoCard", "infoText", ...) in it.
    static void setPageLook(QWidget *page, bool dark);
    // Sets a property the sheet's selectors read and has the widget styled again: a selector
    // is matched when a widget is polished, not when its properties change.
    static void setState(QWidget *widget, const char *property, const QVariant &value);
    // Paints `widget` in `role`, a colour that comes from its data, by one of the hue
    // properties the sheet paints ("ink", "fill", "tint", "wash", "stripe", "edge", "hue"), so a
    // switch of look reaches it.
    static void setHue(QWidget *widget, const char *property, AppTheme::Role role);
    // Whether the sheet paints `role` by `property`.
    static bool paintsHue(const char *property, AppTheme::Role role);
    // Lends `widget` a colour that comes from its data rather than from the look, and a second,
    // `fade` (the colour itself when not given); its `look` property says what is drawn in them.
    static void lendColor(QWidget *widget, const QColor &color, const QColor &fade = {});
};

} // namespace torvane
