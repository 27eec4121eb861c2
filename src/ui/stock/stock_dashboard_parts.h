#pragma once

#include <QColor>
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
    // A white card of one figure: its icon on a tile tinted with `color`, the value large (named
    // "figureValue") and the title small under it.
    static QWidget *figureCard(const QString &title, const QString &value, const QString &icon,
        const QColor &color, const QString &objectName);
    // An icon, the value in bold and the label small and grey under it; the value label is named
    // `objectName`.
    static QWidget *quickStat(
        const QString &label, const QString &value, const QString &icon, const QString &objectName);
    // The icon and the value in `color`, the label small and grey under them.
    static QWidget *compactDetail(const QString &label, const QString &value, const QString &icon,
        const QColor &color, const QString &objectName);
    // The fixed label at the right of a figure strip ("By Stock Value").
    static QWidget *orderNote(const QString &text);
    static QLabel *chip(const QString &text, const QColor &color, const QString &objectName);
    // A square badge filled with `color` ("#1").
    static QLabel *rankBadge(int rank, const QColor &color);
    // A thin vertical rule between figures.
    static QWidget *rule();
    // `color` at `alpha` (0 to 1), for the tints behind figures.
    static QColor faded(QColor color, double alpha);
    // The dashboard's purple, for badges and glyphs.
    static QColor accent();
};

} // namespace torvane
