/*
 * Encodes text with libqrencode and paints the resulting matrix onto a square image. Both public
 * methods go through encode(), so the count and the picture agree for the same text and level, and
 * a null code becomes 0 or no image.
 */
#include "ui/foundation/qr_code_image.h"

#include <QPainter>

#include <memory>
#include <qrencode.h>

namespace torvane {

namespace {

struct QrFree
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

std::unique_ptr<QRcode, QrFree> encode(const QByteArray &text, QrCodeImage::Level level)
{
    // The library reads up to the first zero byte, so a text with one inside would be encoded only
    // in part; it is refused here.
    if (text.isEmpty() || text.contains('\0'))
        return nullptr;
    // Mixed modes (numeric, alphanumeric, bytes) give the smallest version for the text.
    return std::unique_ptr<QRcode, QrFree>(QRcode_encodeString(text.constData(), 0,
        level == QrCodeImage::Level::M ? QR_ECLEVEL_M : QR_ECLEVEL_L, QR_MODE_8, 1));
}

} // namespace

int QrCodeImage::moduleCount(const QByteArray &text, Level level)
{
    const auto code = encode(text, level);
    return code ? code->width : 0;
}

std::optional<QImage> QrCodeImage::render(const QByteArray &text, int side, Level level)
{
    const auto code = encode(text, level);
    if (!code)
        return std::nullopt;
    constexpr int kQuiet = 4;
    const int modules = code->width + 2 * kQuiet;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Whole-pixel modules, centred, read best; a code larger than the square gets fractions.
    const double cell = side >= modules ? double(side / modules) : double(side) / modules;
    // With side 120 and 21 modules, the span is 29, the cell 4 and the margin 2 + 16 = 18.
    const double margin = (side - cell * modules) / 2 + kQuiet * cell;
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.drawRect(QRectF(margin + x * cell, margin + y * cell, cell, cell));
    return image;
}

} // namespace torvane
