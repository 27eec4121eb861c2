#pragma once

#include "ui/foundation/qr_code_image.h"
#include "ui/foundation/type_scale.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace torvane {

// The small pieces the scanner's views are built of. Looks, tones ("text", "muted", "positive",
// "link", …) and sizes are those of the application's style sheet; a label without a tone keeps
// the colour its surroundings give it.
QFrame *scannerCard(const QString &objectName, const char *look = "scannerCard");
QLabel *scannerLabel(
    const QString &text, const QString &objectName, const char *ink = nullptr, bool bold = false);
QLabel *scannerLabel(const QString &text, const QString &objectName, TypeScale::Size size,
    const char *ink = nullptr, bool bold = false);
// A button of a look; `fill` fills it with a tone.
QPushButton *scannerButton(
    const QString &text, const QString &objectName, const char *look, const char *fill = nullptr);
// "₹" and the amount with two decimals, no grouping.
QString scannerRupees(double amount);
// The payload as a QR code of `side` pixels; an empty label when it cannot be drawn.
QLabel *scannerQrLabel(const QString &payload, int side, const QString &objectName,
    QrCodeImage::Level level = QrCodeImage::Level::L);
// A sheet's column: handle, title with its icon and close button.
QVBoxLayout *scannerSheetColumn(QWidget *content, const QString &title, const QString &closeName);

} // namespace torvane
