#pragma once

#include "ui/foundation/qr_code_image.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace torvane {

// The small pieces the scanner's views are built of.
QFrame *scannerCard(const QString &objectName, const QString &style = {});
QLabel *scannerLabel(const QString &text, const QString &objectName, const QString &style = {});
QPushButton *scannerButton(const QString &text, const QString &objectName, const QString &style);
// "₹" and the amount with two decimals, no grouping.
QString scannerRupees(double amount);
// The payload as a QR code of `side` pixels; an empty label when it cannot be drawn.
QLabel *scannerQrLabel(const QString &payload, int side, const QString &objectName,
    QrCodeImage::Level level = QrCodeImage::Level::L);
// A sheet's column: handle, title with its icon and close button.
QVBoxLayout *scannerSheetColumn(QWidget *content, const QString &title, const QString &closeName);

} // namespace torvane
