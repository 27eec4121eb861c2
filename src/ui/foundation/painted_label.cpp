#include "ui/foundation/painted_label.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace torvane {

QSize PaintedLabel::textSize(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
}

QSize PaintedLabel::paddedSize(const QFont &font, const QString &text, const QMargins &padding)
{
    return textSize(font, text).grownBy(padding)
        + QSize(QFontMetrics(font).horizontalAdvance(u'x'), 0);
}

int PaintedLabel::paddedIndent(const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(u'x') / 2;
}

int PaintedLabel::layoutSpacing(QWidget *widget, Qt::Orientation orientation)
{
    QStyle *style = widget->style();
    const int gap
        = style->pixelMetric(orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing
                                                           : QStyle::PM_LayoutVerticalSpacing,
            nullptr, widget);
    if (gap >= 0)
        return gap;
    return std::max(0,
        style->combinedLayoutSpacing(
            QSizePolicy::Label, QSizePolicy::Label, orientation, nullptr, widget));
}

} // namespace torvane
