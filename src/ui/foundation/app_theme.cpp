#include "app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace torvane {

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

QLinearGradient gradient(QPointF start, QPointF end, QRgb from, QRgb to)
{
    QLinearGradient gradient(start, end);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, argb(from));
    gradient.setColorAt(1, argb(to));
    return gradient;
}

QLinearGradient diagonal(QRgb from, QRgb to)
{
    return gradient({0, 0}, {1, 1}, from, to);
}

QLinearGradient across(QRgb from, QRgb to)
{
    return gradient({0, 0.5}, {1, 0.5}, from, to);
}

AppTheme::Shadow blackShadow(double opacity, qreal down, qreal blur)
{
    QColor color(Qt::black);
    color.setAlphaF(opacity);
    return {color, QPointF(0, down), blur};
}

} // namespace

bool AppTheme::isDark(const QWidget *context)
{
    const QPalette palette = context ? context->palette() : QApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor AppTheme::getTextColor(const QWidget *context)
{
    return argb(isDark(context) ? 0xFFFFFFFF : 0xFF1F2937);
}

QColor AppTheme::getSecondaryTextColor(const QWidget *context)
{
    return argb(isDark(context) ? 0xFFA0AEC0 : 0xFF6B7280);
}

QColor AppTheme::getBackgroundColor(const QWidget *context)
{
    return argb(isDark(context) ? 0xFF1A1A1A : 0xFFFFFFFF);
}

QColor AppTheme::getSurfaceColor(const QWidget *context)
{
    return argb(isDark(context) ? 0xFF1A1A1A : 0xFFF8FAFC);
}

QColor AppTheme::getCardColor(const QWidget *context)
{
    return argb(isDark(context) ? 0xFF2D2D2D : 0xFFFFFFFF);
}

QLinearGradient AppTheme::getBackgroundGradient(const QWidget *context)
{
    return isDark(context) ? diagonal(0xFF1A1A1A, 0xFF1A1A1A) : across(0xFFFFFFFF, 0xFFF8FAFC);
}

QLinearGradient AppTheme::getSurfaceGradient(const QWidget *context)
{
    return isDark(context) ? diagonal(0xFF1A1A1A, 0xFF2D2D2D) : across(0xFFF8FAFC, 0xFFFFFFFF);
}

QLinearGradient AppTheme::getCardGradient(const QWidget *context)
{
    return isDark(context) ? diagonal(0xFF2D2D2D, 0xFF404040) : across(0xFFFFFFFF, 0xFFF8FAFC);
}

QList<QColor> AppTheme::getChartColors(const QWidget *context)
{
    // Purple, green, orange, red, teal, indigo; lighter on the dark look.
    const QList<QRgb> light {
        0xFF7C3AED, 0xFF2E7D32, 0xFFFB8C00, 0xFFE53935, 0xFF00897B, 0xFF1A237E};
    const QList<QRgb> dark {0xFFA78BFA, 0xFF66BB6A, 0xFFFFA726, 0xFFEF5350, 0xFF4DB6AC, 0xFF7986CB};
    QList<QColor> colors;
    for (QRgb value : isDark(context) ? dark : light)
        colors.append(argb(value));
    return colors;
}

QColor AppTheme::getGridLineColor(const QWidget *context)
{
    return argb(isDark(context) ? 0xFF404040 : 0xFFE5E7EB);
}

AppTheme::Shadow AppTheme::getCardShadow(const QWidget *context)
{
    return isDark(context) ? blackShadow(0.5, 8, 20) : blackShadow(0.08, 8, 20);
}

QList<AppTheme::Shadow> AppTheme::getCardShadows(const QWidget *context)
{
    return {isDark(context) ? blackShadow(0.6, 10, 25) : blackShadow(0.08, 8, 20)};
}

} // namespace torvane
