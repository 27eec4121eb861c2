#pragma once

#include <QImage>
#include <QRect>

namespace torvane::test {

// The logo's tile is purple: blue and red well above green.
inline bool isLogoPurple(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qBlue(pixel) > qGreen(pixel) + 60
        && qRed(pixel) > qGreen(pixel) + 10;
}

// How many pixels of `box` in `image` show the logo's tile.
inline int logoPixels(const QImage &image, const QRect &box)
{
    int count = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += isLogoPurple(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace torvane::test
