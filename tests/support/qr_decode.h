#pragma once

#include <QByteArray>
#include <QImage>

#include <ZXing/ReadBarcode.h>

namespace torvane::test {

// The bytes a QR reader finds in `image`; empty when it finds no code.
inline QByteArray decodeQr(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
        ZXing::ImageFormat::Lum, grey.bytesPerLine());
    const ZXing::Result result
        = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    const auto &bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace torvane::test
