#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace torvane {

// How one run of document text looks; sizes in points.
struct TextStyle
{
    qreal size = 10;
    bool bold = false;
    bool italic = false;
    QColor color = QColor(0x21, 0x21, 0x21);
    qreal letterSpacing = 0;
    bool underline = false;
};

// Measures and draws document text in a face that carries the rupee sign (Noto Sans, else
// DejaVu Sans), on a device where one unit is one point.
class PdfText
{
public:
    static QString family();
    static QFont font(const TextStyle &style);

    static qreal width(QPaintDevice *device, const QString &text, const TextStyle &style);
    static qreal lineHeight(QPaintDevice *device, const TextStyle &style);
    // The height of the text wrapped at word breaks to `width`.
    static qreal height(
        QPaintDevice *device, const QString &text, const TextStyle &style, qreal width);

    static void draw(QPainter &painter, const QRectF &box, const QString &text,
        const TextStyle &style, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop,
        bool wrap = false);
};

} // namespace torvane
