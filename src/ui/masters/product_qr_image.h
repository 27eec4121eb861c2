#pragma once

#include <QImage>
#include <QString>

namespace torvane {

// Draws a QR symbol of `text`, `size` pixels square, black on white with a four-module quiet
// zone; a null image when the text cannot be encoded.
class ProductQrImage
{
public:
    static QImage render(const QString &text, int size);
};

} // namespace torvane
