#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace torvane {

// A product's QR label in its two forms: the 600 x 700 picture that is shared as a PNG file, and
// the A4 page that is printed. Both carry the payload as a QR code and the product's name.
class QrLabel
{
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 700;

    static QImage picture(const QString &payload, const QString &name);
    // "qr_<name>.png", blanks and what a file name cannot hold (path separators among them)
    // made "_", so the file always lies directly in the folder it is written to.
    static QString fileName(const QString &name);
    // Writes the picture as PNG into the temporary folder, replacing a file of that name, and
    // returns its path. Throws std::runtime_error when it cannot be written.
    static QString writePicture(const QString &payload, const QString &name);
    // Sets `printer` to one A4 portrait page with 20 mm margins, named "Document".
    static void preparePrinter(QPrinter &printer);
    // The printed page: the QR code, the name and the price, centred as one column.
    static void paintPage(
        QPrinter &printer, const QString &payload, const QString &name, double price);
};

} // namespace torvane
