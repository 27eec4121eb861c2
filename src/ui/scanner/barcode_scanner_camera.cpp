/*
 * Runs the camera side of the scanner page: a stack with a no-camera panel and a live frame, the
 * camera's start, stop and flash, and the reading of codes from a picture file. The CameraScanner
 * is made on first need and then kept, so m_scanner is null until something starts it or hands it
 * a frame. Codes from the camera arrive by its codesFound signal, those from a file through
 * runAsync, and both end in onDetect. m_cameraMode and m_hasCameraPermission together decide
 * whether the camera is started.
 */
#include "ui/scanner/barcode_scanner_widget.h"

#include "ui/foundation/clock_animation.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/scanner/barcode_decoder.h"
#include "ui/scanner/camera_scanner.h"
#include "ui/scanner/scanner_camera_frame.h"
#include "ui/scanner/scanner_widgets.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace torvane {

QWidget *BarcodeScannerWidget::buildCameraView()
{
    // The order of adding fixes the page indexes: 0 is the no-camera panel and 1 the live frame.
    m_cameraPages = new QStackedWidget;
    m_cameraPages->setObjectName(QStringLiteral("scannerCameraView"));
    m_cameraPages->addWidget(buildNoCameraPanel());
    m_cameraPages->addWidget(buildCameraFrame());
    return m_cameraPages;
}

// Without a camera the view says so and offers the other two ways in.
QWidget *BarcodeScannerWidget::buildNoCameraPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("scannerNoCamera"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    auto *icon = scannerLabel(QStringLiteral("📷"), QString(), TypeScale::Size::Glyph);
    icon->setAlignment(Qt::AlignCenter);
    auto *title = scannerLabel(QStringLiteral("No Camera Found"), QStringLiteral("noCameraTitle"),
        TypeScale::Size::Title, "text", true);
    title->setAlignment(Qt::AlignCenter);
    auto *text = scannerLabel(
        QStringLiteral("This computer has no camera. Type the code, or open a picture of it."),
        QStringLiteral("noCameraText"), "muted");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(text);
    auto *manual = scannerButton(QStringLiteral("⌨ Manual Entry"), QStringLiteral("noCameraManual"),
        "scannerButton", "accent");
    connect(manual, &QPushButton::clicked, this, [this] {
        m_cameraMode = false;
        refreshBody();
    });
    auto *image = scannerButton(QStringLiteral("🖼 Open image…"),
        QStringLiteral("noCameraOpenImage"), "scannerButton", "accent");
    connect(image, &QPushButton::clicked, this, &BarcodeScannerWidget::chooseImageFile);
    auto *again = scannerButton(
        QStringLiteral("Look Again"), QStringLiteral("noCameraLookAgain"), "scannerOutline");
    connect(again, &QPushButton::clicked, this, &BarcodeScannerWidget::requestCameraPermission);
    for (QPushButton *button : {manual, image, again})
        column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return panel;
}

QWidget *BarcodeScannerWidget::buildCameraFrame()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(16, 12, 16, 12);
    m_scanLine = new ClockAnimation(2000, QEasingCurve::InOutQuad, clock(), this);
    m_scanLine->setLooping(true);
    auto *frame = new ScannerCameraFrame(m_scanLine, box);
    grid->addWidget(frame, 0, 0);
    auto *flash = new QToolButton(box);
    flash->setObjectName(QStringLiteral("scannerCameraFlash"));
    connect(flash, &QToolButton::clicked, this, &BarcodeScannerWidget::toggleFlash);
    // The button shares cell 0,0 with the frame and, created after it, is stacked on top in the
    // corner.
    grid->addWidget(flash, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return box;
}

void BarcodeScannerWidget::toggleCameraMode()
{
    m_cameraMode = !m_cameraMode;
    // Starting takes both the mode and a known camera. Otherwise a scanner made earlier is
    // stopped, and with none made there is nothing to stop.
    if (m_cameraMode && m_hasCameraPermission)
        startScanner();
    else if (m_scanner)
        m_scanner->stop();
    refreshBody();
}

// The desktop asks no permission for a camera: one that exists counts as granted.
void BarcodeScannerWidget::requestCameraPermission()
{
    m_hasCameraPermission = CameraScanner::cameraAvailable();
    if (m_hasCameraPermission && m_cameraMode)
        startScanner();
    refreshBody();
}

void BarcodeScannerWidget::initializeScanner()
{
    // A second pass would make another scanner beside the first, with both wired to onDetect.
    if (m_scanner)
        return;
    m_scanner = new CameraScanner(m_flashOn, this);
    connect(m_scanner, &CameraScanner::codesFound, this, &BarcodeScannerWidget::onDetect);
    // The frame must be among this widget's children by now: the early return above means that one
    // built later would not be connected.
    if (auto *frame = findChild<ScannerCameraFrame *>())
        connect(m_scanner, &CameraScanner::frameShown, frame, &ScannerCameraFrame::showFrame);
    connect(m_scanner, &CameraScanner::failed, this, [this](const QString &error) {
        MessageComponent::error(this, QStringLiteral("Failed to start scanner: ") + error);
    });
}

void BarcodeScannerWidget::startScanner()
{
    initializeScanner();
    try {
        // Errors come in two ways: thrown at once by start() and caught here, or sent by the
        // failed signal that initializeScanner connected.
        m_scanner->start();
    } catch (const std::exception &error) {
        MessageComponent::error(
            this, QStringLiteral("Failed to start scanner: ") + QString::fromUtf8(error.what()));
    }
}

void BarcodeScannerWidget::toggleFlash()
{
    // Without a scanner there is no torch to switch, so m_flashOn keeps its value too.
    if (!m_scanner)
        return;
    m_flashOn = !m_flashOn;
    try {
        m_scanner->toggleTorch();
        MessageComponent::show(this,
            QStringLiteral("Flash ") + (m_flashOn ? QStringLiteral("ON") : QStringLiteral("OFF")),
            MessageType::Info, 1000);
    } catch (const std::exception &error) {
        MessageComponent::error(
            this, QStringLiteral("Failed to toggle flash: ") + QString::fromUtf8(error.what()));
    }
    refreshFlash();
}

void BarcodeScannerWidget::readCameraFrame(const QImage &frame)
{
    // Takes a frame handed in by the caller, so the scanner is made and wired but start() is not
    // called.
    initializeScanner();
    m_scanner->readFrame(frame);
}

void BarcodeScannerWidget::chooseImageFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open image"), QString(),
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    if (!path.isEmpty())
        openImageFile(path);
}

void BarcodeScannerWidget::openImageFile(const QString &path)
{
    const QString file = QFileInfo(path).fileName();
    // The work captures just the path and no widget, since it may run off the UI thread; the
    // second lambda, which gets the result, is the one that touches the widget.
    runAsync(
        this,
        [path] {
            const QImage image(path);
            if (image.isNull())
                throw std::runtime_error("the file is no picture this computer can read");
            return BarcodeDecoder::decode(image);
        },
        [this, file](const AsyncResult<QStringList> &result) {
            // The file could not be read, it holds no code, or its codes go to onDetect as the
            // camera's do; imageRead follows in all three cases. The two-argument arg() fills both
            // places in one pass, so a file named a%2.png keeps its own %2.
            if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Could not read %1: %2").arg(file, result.error()));
            else if (result.value().isEmpty())
                MessageComponent::error(this, QStringLiteral("No code found in ") + file);
            else
                onDetect(result.value());
            emit imageRead();
        });
}

} // namespace torvane
