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

// The look the system information page gives its own tabs: light or dark surfaces, text in
// the page's colours, cards, headings and tinted tiles. The page switches between light and
// dark by itself, apart from the application, so its widgets take their colours from the roles
// of the page's look here rather than from the application's style sheet.
class SoftwareInfoStyle
{
public:
    explicit SoftwareInfoStyle(bool dark)
        : m_dark(dark)
    { }

    bool dark() const { return m_dark; }
    // A role's colour in the page's look, for a style sheet; `alpha` 0 to 255.
    QString css(AppTheme::Role role) const { return AppTheme::css(role, m_dark); }
    QString tint(AppTheme::Role role, int alpha) const;
    // A diagonal gradient from one role to another.
    QString gradient(AppTheme::Role from, AppTheme::Role to, int alpha = 255) const;
    QString text() const { return css(AppTheme::Role::Text); }
    QString secondary() const { return css(AppTheme::Role::MutedText); }
    QString onFill() const { return css(AppTheme::Role::OnFill); }
    // White text a little dimmed, for second lines on a coloured banner.
    QString onFillDim() const { return tint(AppTheme::Role::OnFill, 220); }
    QString surface() const { return tint(AppTheme::Role::Card, 242); }
    QString panel() const { return css(AppTheme::Role::Raised); }
    QString border() const { return css(AppTheme::Role::Border); }
    // A faint band behind every other row of the page's tables.
    QString stripe() const { return tint(AppTheme::Role::MutedText, 15); }

    // A rounded card of the page's surface; `radius` 24 for a tab's card, 16 or 12 inside.
    QFrame *card(const QString &objectName, int radius = 16, const QString &background = {}) const;
    QLabel *label(const QString &text, TypeScale::Size size, int weight = 400,
        const QString &color = {}, const QString &objectName = {}) const;
    QLabel *heading(const QString &text, TypeScale::Size size = TypeScale::Size::Headline) const;
    // An icon glyph on a rounded tile of the role's colour at low opacity.
    QLabel *tile(const QString &glyph, AppTheme::Role role, int size = 40) const;
    // A button filled with the role's colour, with white text.
    QPushButton *button(const QString &text, const QString &objectName, AppTheme::Role fill) const;
    // A flat button drawn as a card; its labels let presses through to it.
    QPushButton *cardButton(const QString &objectName, int radius, const QString &border) const;
    // Header and data cells of the page's tables.
    QLabel *tableHeader(const QString &text) const;
    QLabel *tableCell(
        const QString &text, const QString &color = {}, const QString &objectName = {}) const;
    // Runs `tap` when a press on `widget` is released.
    static void onTap(QWidget *widget, std::function<void()> tap);

private:
    bool m_dark;
};

} // namespace torvane
