/*
 * Draws a product's QR code and name, either into a fixed-size image or onto a printer page.
 * writePicture() combines fileName() and picture() and replaces the target file only once the PNG
 * is complete. For printing, preparePrinter() sets the page and paintPage() then measures the
 * printable area and centres its column there.
 */
#include "ui/scanner/qr_label.h"

#include "core/app_paths.h"
#include "core/console.h"
#include "core/number_text.h"
#include "services/documents/unified_sharing_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/qr_code_image.h"
#include "ui/foundation/type_scale.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace torvane {

namespace {

// A soft shadow: the shape drawn several times, each larger and fainter.
void paintShadow(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.setPen(Qt::NoPen);
    constexpr int kSteps = 8;
    // Runs from the largest shape to the smallest. Each has alpha 51 / 8 = 6 in whole numbers, and
    // the layers add up: only one reaches the outermost ring, while all eight overlap near the
    // shape.
    for (int i = kSteps; i > 0; --i) {
        QColor shade(0, 0, 0, 51 / kSteps);
        painter.setBrush(shade);
        painter.drawRoundedRect(rect.adjusted(-i, -i, i, i), radius + i, radius + i);
    }
}

} // namespace

QImage QrLabel::picture(const QString &payload, const QString &name)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture leaves the app, so it is always drawn in the light look.
    QLinearGradient background(0, 0, kWidth, kHeight);
    background.setColorAt(0, AppTheme::color(AppTheme::Role::HeroStart, false));
    background.setColorAt(1, AppTheme::color(AppTheme::Role::HeroEnd, false));
    painter.fillRect(image.rect(), background);
    // Shifted 4 pixels right and down from the panel and painted first, so the panel covers all
    // but the edge of the shadow.
    paintShadow(painter, QRectF(104, 154, 400, 400), 20);
    painter.setBrush(AppTheme::color(AppTheme::Role::Notice, false));
    painter.drawRoundedRect(QRectF(100, 150, 400, 400), 20, 20);
    // A 360 pixel code in the 400 pixel panel leaves 20 pixels on each side, hence 120 and 170.
    // Without a code the panel stays blank.
    if (const auto code = QrCodeImage::render(payload.toUtf8(), 360, QrCodeImage::Level::M))
        painter.drawImage(QPoint(120, 170), *code);
    QFont font = painter.font();
    font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Headline));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(AppTheme::color(AppTheme::Role::OnFill, false));
    // The box ends at y = 150, exactly where the panel begins.
    painter.drawText(QRectF(20, 80, 560, 70), Qt::TextWordWrap | Qt::AlignLeft, name);
    return image;
}

QString QrLabel::fileName(const QString &name)
{
    return UnifiedSharingService::sanitizeFileName(QStringLiteral("qr_") + name + ".png");
}

QString QrLabel::writePicture(const QString &payload, const QString &name)
{
    const QString path = QDir(AppPaths::temp()).filePath(fileName(name));
    // QSaveFile writes beside the target and renames on commit(), so a failure part way leaves an
    // existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture(payload, name).save(&file, "PNG")
        || !file.commit())
        throw std::runtime_error(
            ("Could not write " + path + ": " + file.errorString()).toStdString());
    return path;
}

// Call this before paintPage(), which takes its printable area from the layout set here.
void QrLabel::preparePrinter(QPrinter &printer)
{
    printer.setDocName(QStringLiteral("Document"));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
}

void QrLabel::paintPage(
    QPrinter &printer, const QString &payload, const QString &name, double price)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not be started");
    // Points on the page's printable area, whatever the printer's resolution.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    // At 600 dpi the factor is 600 / 72, about 8.33, so one painter unit is one point on paper.
    const qreal scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    // Sizes in the page's points: the painter is scaled to them.
    QFont nameFont = painter.font();
    nameFont.setPixelSize(TypeScale::basePixels(TypeScale::Size::Title));
    nameFont.setBold(true);
    QFont priceFont = painter.font();
    priceFont.setPixelSize(TypeScale::basePixels(TypeScale::Size::Subtitle));
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const qreal priceHeight = QFontMetricsF(priceFont).height();
    const qreal columnHeight = 200 + 20 + nameHeight + 10 + priceHeight;
    // With a name 30 high and a price 20 high the column is 280; on an area 730 high it starts at
    // 225.
    qreal top = (area.height() - columnHeight) / 2;
    // Rendered at 800 and drawn into 200 points, so the modules keep sharp edges in print.
    if (const auto code = QrCodeImage::render(payload.toUtf8(), 800))
        painter.drawImage(QRectF((area.width() - 200) / 2, top, 200, 200), *code);
    // Moves past the code and its gap of 20 even if no code was drawn, so the text keeps its
    // place.
    top += 220;
    painter.setFont(nameFont);
    painter.drawText(QRectF(0, top, area.width(), nameHeight), Qt::AlignHCenter, name);
    top += nameHeight + 10;
    painter.setFont(priceFont);
    painter.drawText(
        QRectF(0, top, area.width(), priceHeight), Qt::AlignHCenter, NumberText::rupees(price));
    painter.end();
}

} // namespace torvane
