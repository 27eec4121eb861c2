/*
 * Paints the camera preview with a moving scan line, corner brackets and a hint. Two things
 * trigger a repaint: a new image through showFrame() and each step of the animation. paintEvent()
 * then draws everything again from the last image and the animation's current value.
 */
#include "ui/scanner/scanner_camera_frame.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/clock_animation.h"

#include <QPainter>
#include <QPainterPath>

namespace torvane {

// The animation is used but not owned, and paintEvent() reads it unchecked, so it must outlive the
// painting.
ScannerCameraFrame::ScannerCameraFrame(ClockAnimation *scanLine, QWidget *parent)
    : QWidget(parent)
    , m_scanLine(scanLine)
{
    setObjectName(QStringLiteral("scannerCameraFrame"));
    setMinimumHeight(320);
    connect(m_scanLine, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ScannerCameraFrame::showFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void ScannerCameraFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 20, 20);
    painter.setClipPath(clip);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        // Scales until the widget is covered and centres the surplus. A 640 x 480 image in a 400 x
        // 320 widget becomes about 427 x 320 and starts at x = -13.
        const QImage cover = m_frame.scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
    }
    // A value from 0 to 1 moves the line from y = 50 to y = 250, inside the minimum height of 320.
    const qreal top = 50 + 200 * m_scanLine->value();
    painter.fillRect(
        QRectF(50, top, width() - 100, 3), AppTheme::color(AppTheme::Role::Accent, this));
    paintBrackets(painter);
    painter.setPen(AppTheme::color(AppTheme::Role::OnFill, this));
    painter.drawText(rect().adjusted(0, 0, 0, -16), Qt::AlignHCenter | Qt::AlignBottom,
        QStringLiteral("Point camera at barcode or QR code"));
}

void ScannerCameraFrame::paintBrackets(QPainter &painter)
{
    painter.setPen(QPen(AppTheme::color(AppTheme::Role::Accent, this), 3));
    constexpr int kInset = 40;
    constexpr int kArm = 30;
    const int right = width() - kInset;
    const int bottom = height() - kInset;
    const QPoint corners[] = {{kInset, kInset}, {right, kInset}, {kInset, bottom}, {right, bottom}};
    for (const QPoint &corner : corners) {
        // Arms point inwards: +30 from a left or top corner, -30 from a right or bottom one.
        const int dx = corner.x() == kInset ? kArm : -kArm;
        const int dy = corner.y() == kInset ? kArm : -kArm;
        painter.drawLine(corner, corner + QPoint(dx, 0));
        painter.drawLine(corner, corner + QPoint(0, dy));
    }
}

} // namespace torvane
