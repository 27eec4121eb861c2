#pragma once

#include "ui/foundation/app_theme.h"
#include "ui/foundation/type_scale.h"

#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// The look the system information page gives its own tabs: cards, headings, tinted tiles and
// text in the roles of the page's look. The page switches between light and dark by itself,
// apart from the application: it holds the page rules in its look, and they draw what lies
// under it. What the page opens over the application (its sheets) takes the application's look
// from the same rules, which the window holds.
class SoftwareInfoStyle
{
public:
    // Draws `page` and what it holds in the page's own light or dark look.
    static void setPageLook(QWidget *page, bool dark);

    // A rounded card of the page's surface, or of `fill` ("panel", a shade off the surface,
    // or "soft", the pale selection tint); `radius` 24 for a tab's card, 16, 12 or 8 inside.
    static QFrame *card(const QString &objectName, int radius = 16, const char *fill = nullptr);
    // A card tinted with the role's colour.
    static QFrame *tintedCard(const QString &objectName, int radius, AppTheme::Role hue);
    static QLabel *label(const QString &text, TypeScale::Size size, int weight = 400,
        AppTheme::Role ink = AppTheme::Role::Text, const QString &objectName = {});
    // White text a little dimmed, for second lines on a coloured banner.
    static QLabel *dimLabel(const QString &text, TypeScale::Size size, int weight = 400,
        const QString &objectName = {});
    static QLabel *heading(const QString &text, TypeScale::Size size = TypeScale::Size::Headline);
    // A large centred title of two words, the second in `accent`.
    static QWidget *twoToneTitle(
        const QString &first, const QString &second, AppTheme::Role accent);
    // An icon glyph on a rounded tile of the role's colour at low opacity.
    static QLabel *tile(const QString &glyph, AppTheme::Role role, int size = 40);
    // The sheet's fill of a role, for what carries white text on it in either look.
    static const char *fillOf(AppTheme::Role role);
    // A button filled with the role's colour, with white text.
    static QPushButton *button(const QString &text, const QString &objectName, AppTheme::Role fill);
    // A flat button drawn as a card, edged in the role's tint or, without one, in the border;
    // its labels let presses through to it.
    static QPushButton *cardButton(const QString &objectName, int radius);
    static QPushButton *cardButton(const QString &objectName, int radius, AppTheme::Role edge);
    // A row of the page's tables; every other row lies on a faint band.
    static QFrame *tableRow(const QString &objectName, int index);
    // Header and data cells of the page's tables.
    static QLabel *tableHeader(const QString &text);
    static QLabel *tableCell(const QString &text, AppTheme::Role ink = AppTheme::Role::Text,
        const QString &objectName = {});
    // Runs `tap` when a press on `widget` is released.
    static void onTap(QWidget *widget, std::function<void()> tap);
};

} // namespace torvane
