/*
 * Builds the dashboard's labels, tiles and boxes without setting colours on them: the pieces carry
 * dynamic properties such as look, hue, ink and textSize, which the application's style sheet
 * matches. name, ink and role translate a Hue into the sheet's hue, a text ink and a theme role,
 * so a new hue needs a case in all three. The factories create their widget under the given
 * parent, which then owns it.
 */
#include "ui/dashboard/dashboard_style.h"

#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"

#include <QLabel>

#include <cmath>

namespace torvane {

// The strings must match the values the sheet selects on. Muted takes the return after the switch.
const char *DashboardStyle::name(Hue hue)
{
    switch (hue) {
    case Hue::Green:
        return "green";
    case Hue::Orange:
        return "orange";
    case Hue::Red:
        return "red";
    case Hue::Blue:
        return "blue";
    case Hue::Purple:
        return "purple";
    case Hue::Muted:
        break;
    }
    return "muted";
}

// Inks are named by meaning rather than colour: green text is "positive", purple text is "brand".
const char *DashboardStyle::ink(Hue hue)
{
    switch (hue) {
    case Hue::Green:
        return "positive";
    case Hue::Orange:
        return "warning";
    case Hue::Red:
        return "negative";
    case Hue::Blue:
        return "link";
    case Hue::Purple:
        return "brand";
    case Hue::Muted:
        break;
    }
    return "muted";
}

AppTheme::Role DashboardStyle::role(Hue hue)
{
    switch (hue) {
    case Hue::Green:
        return AppTheme::Role::SuccessFill;
    case Hue::Orange:
        return AppTheme::Role::WarningFill;
    case Hue::Red:
        return AppTheme::Role::NegativeFill;
    case Hue::Blue:
        return AppTheme::Role::Accent;
    case Hue::Purple:
        return AppTheme::Role::AnalysisPurple;
    case Hue::Muted:
        break;
    }
    return AppTheme::Role::MutedText;
}

QString DashboardStyle::rupees(double amount)
{
    return NumberText::wholeRupees(amount);
}

QString DashboardStyle::rupeesCut(double amount)
{
    // trunc works toward zero for both signs: 1499.6 gives "₹1499" and -300.7 gives "₹-300".
    return QStringLiteral("₹") + QString::number(static_cast<long long>(std::trunc(amount)));
}

namespace {

// The size and weight come from the application's sheet, like the colour.
void setDashboardTextLook(QLabel *label, int pixelSize, bool bold)
{
    // The size goes in as a step of the sheet, not as raw pixels. Without bold, textWeight stays
    // unset and the sheet's own weight applies.
    label->setProperty("textSize", AnalysisStyle::textStep(pixelSize));
    if (bold)
        label->setProperty("textWeight", "700");
}

} // namespace

QLabel *DashboardStyle::chip(const QString &text, Hue hue, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    // A shared default name; callers that must tell one chip from another set their own
    // afterwards.
    label->setObjectName(QStringLiteral("dashboardChip"));
    label->setProperty("look", "dashboardChip");
    label->setProperty("hue", name(hue));
    return label;
}

void DashboardStyle::setChipHue(QLabel *chip, Hue hue)
{
    // Qt doesn't match property selectors again by itself once a widget has been styled, so
    // recolouring an existing chip goes through setState and not a bare setProperty.
    AppStyleSheet::setState(chip, "hue", name(hue));
}

QLabel *DashboardStyle::paleChip(const QString &text, Hue hue, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    label->setObjectName(QStringLiteral("dashboardChip"));
    label->setProperty("look", "dashboardPaleChip");
    label->setProperty("hue", name(hue));
    return label;
}

QLabel *DashboardStyle::iconTile(const QString &glyph, Hue hue, QWidget *parent, int size)
{
    auto *tile = new GlyphLabel(glyph, parent);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(size, size);
    // The glyph takes half the tile's side: 20 pixels in the default 40, 16 in a tile of 32.
    tile->setProperty("textSize", AnalysisStyle::textStep(size / 2));
    tile->setProperty("look", "dashboardTile");
    tile->setProperty("hue", name(hue));
    return tile;
}

QWidget *DashboardStyle::tintedBox(Hue hue, QWidget *parent)
{
    auto *box = new QWidget(parent);
    // Lets the plain widget draw the background the sheet gives it.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "dashboardTint");
    box->setProperty("hue", name(hue));
    return box;
}

QLabel *DashboardStyle::text(
    const QString &text, int pixelSize, bool bold, const char *ink, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    setDashboardTextLook(label, pixelSize, bold);
    label->setProperty("ink", ink);
    return label;
}

QLabel *DashboardStyle::text(
    const QString &text, int pixelSize, bool bold, Hue hue, QWidget *parent)
{
    // The parameter named text hides the functions of that name here, so the call has to name the
    // class.
    return DashboardStyle::text(text, pixelSize, bold, ink(hue), parent);
}

} // namespace torvane
