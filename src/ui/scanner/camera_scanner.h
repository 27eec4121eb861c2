#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace torvane {

// The scanner's camera: the first video input in a capture session whose frames are shown and
// read for codes. Reading runs off the UI thread, one frame at a time; frames that arrive
// meanwhile are skipped.
class CameraScanner : public QObject
{
    Q_OBJECT

public:
    // True when the system offers a video input (the desktop has no camera permission to ask).
    static bool cameraAvailable();

    CameraScanner(bool torchOn, QObject *parent = nullptr);
    ~CameraScanner() override;

    // Throws std::runtime_error when there is no camera.
    void start();
    void stop();
    // Switches the torch where the camera has one; throws std::runtime_error where it has not.
    void toggleTorch();
    bool isActive() const;

    // Reads `frame` for codes unless a reading is under way; codesFound() follows.
    void readFrame(const QImage &frame);

signals:
    void frameShown(const QImage &frame);
    // The texts of the codes one frame showed (possibly none).
    void codesFound(const QStringList &texts);
    void failed(const QString &error);

private:
    void createCamera();

    bool m_torchOn;
    bool m_reading = false;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
};

} // namespace torvane
