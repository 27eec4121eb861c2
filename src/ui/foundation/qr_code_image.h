#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace torvane {

// Draws text as a QR code: error correction level L unless asked otherwise, the smallest
// version that holds it, black modules on white with the standard four-module quiet zone,
// scaled to a square of `side` pixels. Safe to call off the UI thread.
class QrCodeImage
{
public:
    enum class Level { L, M };

    // Nothing when the text does not fit any QR code at that level (or encoding fails).
    static std::optional<QImage> render(const QByteArray &text, int side, Level level = Level::L);
    // The module count per side of the code for `text` (21 for version 1), or 0 when it
    // does not fit.
    static int moduleCount(const QByteArray &text, Level level = Level::L);
};

} // namespace torvane
