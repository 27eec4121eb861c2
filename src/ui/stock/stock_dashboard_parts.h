#pragma once

#include "ui/foundation/app_theme.h"

#include <QString>

class QLabel;
class QWidget;

namespace torvane {

// The pieces the stock dashboard's tabs are built of: panel bands, figures, chips and states.
class StockDashboardParts
{
public:
    // The band atop a panel: an icon, a bold title over a grey subtitle, and a badge at the right
    // (named `badgeName`).
    static QWidget *headerBand(const QString &icon, const QString &title, const QString &subtitle,
        const QString &badge, const QString &badgeName);
    // A centred title over a grey line, for a panel with nothing to show.
    static QWidget *emptyState(const QString &title, const QString &text);
    // A progress indicator, with a line of text under it when given.
    static QWidget *busy(const QString &text = {});
    // A white card of one figure: its icon on a tile washed in `hue`, the value large (named
    // "figureValue") and the title small under it.
    static QWidget *figureCard(const QString &title, const QString &value, const QString &icon,
        AppTheme::Role hue, const QString &objectName);
    // An icon, the value in bold and the label small and grey under it; the value label is named
    // `objectName`.
    static QWidget *quickStat(
        const QString &label, const QString &value, const QString &icon, const QString &objectName);
    // The icon and the value in the ink of `hue`, the label small and grey under them.
    static QWidget *compactDetail(const QString &label, const QString &value, const QString &icon,
        AppTheme::Role hue, const QString &objectName);
    // The fixed label at the right of a figure strip ("By Stock Value").
    static QWidget *orderNote(const QString &text);
    // Text in the ink of `hue` on its wash.
    static QLabel *chip(const QString &text, AppTheme::Role hue, const QString &objectName);
    // A square badge filled with `hue` ("#1").
    static QLabel *rankBadge(int rank, AppTheme::Role hue);
    // A thin vertical rule between figures.
    static QWidget *rule();
    // Paints `widget` in `hue` by one of the sheet's hue properties; "ink" takes the hue's text
    // role (AppTheme::ink).
    static void paint(QWidget *widget, const char *property, AppTheme::Role hue);
    // A card or a mark grounded in a sweep of `hue` to a deeper shade of it, under white text.
    static void sweep(QWidget *widget, AppTheme::Role hue);
    // The dashboard's purple, for badges and glyphs.
    static AppTheme::Role accent() { return AppTheme::Role::BrandText; }
};

} // namespace torvane
