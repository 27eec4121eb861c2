#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>

class QWidget;

namespace torvane {

// Colours, gradients and card shadows for the look in force at a widget: the brightness of the
// palette the widget sees, so a locally overridden palette wins over the application's mode.
class AppTheme
{
public:
    struct Shadow
    {
        QColor color;
        QPointF offset;
        qreal blurRadius = 0;
    };

    static bool isDark(const QWidget *context);

    static QColor getTextColor(const QWidget *context);
    static QColor getSecondaryTextColor(const QWidget *context);
    static QColor getBackgroundColor(const QWidget *context);
    static QColor getSurfaceColor(const QWidget *context);
    static QColor getCardColor(const QWidget *context);

    // Gradients in object-bounding coordinates: they stretch over whatever they fill.
    static QLinearGradient getBackgroundGradient(const QWidget *context);
    static QLinearGradient getSurfaceGradient(const QWidget *context);
    static QLinearGradient getCardGradient(const QWidget *context);

    // The colours chart series take in turn.
    static QList<QColor> getChartColors(const QWidget *context);
    static QColor getGridLineColor(const QWidget *context);

    static Shadow getCardShadow(const QWidget *context);
    static QList<Shadow> getCardShadows(const QWidget *context);
};

} // namespace torvane
