#pragma once

#include <QImage>
#include <QStringList>

namespace torvane {

// Finds QR codes and the common 1D barcodes in a picture. Safe to call off the UI thread.
class BarcodeDecoder
{
public:
    // The texts of the codes found, in the reader's order; empty when there is none.
    static QStringList decode(const QImage &image);
};

} // namespace torvane
