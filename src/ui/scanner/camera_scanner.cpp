/*
 * Drives one camera from opening to decoded codes. The first start() builds camera, session and
 * sink, and later calls reuse them. Each sink frame is announced for display and then offered to
 * readFrame(), which decodes it in the background and reports the texts. m_reading is the gate
 * that keeps decodes from piling up.
 */
#include "ui/scanner/camera_scanner.h"

#include "ui/foundation/run_async.h"
#include "ui/scanner/barcode_decoder.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <stdexcept>

namespace torvane {

bool CameraScanner::cameraAvailable()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

CameraScanner::CameraScanner(bool torchOn, QObject *parent)
    : QObject(parent)
    , m_torchOn(torchOn)
{ }

CameraScanner::~CameraScanner()
{
    stop();
}

void CameraScanner::createCamera()
{
    const auto inputs = QMediaDevices::videoInputs();
    // Throwing before any member is assigned leaves m_camera null, so a later start() tries again
    // from the beginning.
    if (inputs.isEmpty())
        throw std::runtime_error("No camera found");
    m_camera = new QCamera(inputs.first(), this);
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    connect(m_camera, &QCamera::errorOccurred, this,
        [this](QCamera::Error, const QString &text) { emit failed(text); });
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        const QImage image = frame.toImage();
        emit frameShown(image);
        readFrame(image);
    });
    // The requested torch state is applied only where a torch exists; elsewhere m_torchOn has no
    // effect.
    if (m_camera->isTorchModeSupported(QCamera::TorchOn))
        m_camera->setTorchMode(m_torchOn ? QCamera::TorchOn : QCamera::TorchOff);
}

void CameraScanner::start()
{
    if (!m_camera)
        createCamera();
    m_camera->start();
}

void CameraScanner::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool CameraScanner::isActive() const
{
    return m_camera && m_camera->isActive();
}

void CameraScanner::toggleTorch()
{
    if (!m_camera || !m_camera->isTorchModeSupported(QCamera::TorchOn))
        throw std::runtime_error("This camera has no torch");
    m_torchOn = !m_torchOn;
    m_camera->setTorchMode(m_torchOn ? QCamera::TorchOn : QCamera::TorchOff);
}

void CameraScanner::readFrame(const QImage &frame)
{
    if (m_reading || frame.isNull())
        return;
    m_reading = true;
    runAsync(
        this, [frame] { return BarcodeDecoder::decode(frame); },
        [this](const AsyncResult<QStringList> &result) {
            // The gate opens before the signal goes out, so a slot that calls readFrame() directly
            // is not turned away. A failed decode arrives as an empty list.
            m_reading = false;
            emit codesFound(result.valueOr({}));
        });
}

} // namespace torvane
