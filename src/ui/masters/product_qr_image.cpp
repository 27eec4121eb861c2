/*
 * Encodes the text as UTF-8 with libqrencode and paints each dark module as a filled rectangle.
 */
#include "ui/masters/product_qr_image.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace torvane {

QImage ProductQrImage::render(const QString &text, int size)
{
    const QByteArray bytes = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()),
            reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || size <= 0)
        return {};
    constexpr int kQuiet = 4;
    // The quiet zone counts on both sides: a 21-module symbol spans 29 cells, so at 290 pixels a
    // cell is 10 and the first module starts at 40.
    const int modules = code->width + 2 * kQuiet;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double cell = double(size) / modules;
    // Bit 0 of a module's byte marks it dark.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.drawRect(QRectF((x + kQuiet) * cell, (y + kQuiet) * cell, cell, cell));
    return image;
}

} // namespace torvane
