/*
 * Reads the QR and linear barcodes in an image and returns their texts, or an empty list for a
 * null image.
 */
#include "ui/scanner/barcode_decoder.h"

// Must come before the ZXing header, which reads it to make text() return UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace torvane {

QStringList BarcodeDecoder::decode(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view doesn't copy the pixels, so the grey image must outlive it. The line length is
    // passed because QImage pads lines to four bytes: 101 pixels take 104.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
        ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    const auto hints
        = ZXing::DecodeHints()
              .setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::LinearCodes)
              .setTryHarder(true);
    QStringList out;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid())
            out << QString::fromStdString(result.text());
    return out;
}

} // namespace torvane
