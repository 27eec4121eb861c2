#pragma once

#include <QImage>
#include <QWidget>

namespace torvane {

class ClockAnimation;

// The camera view's rounded frame: the latest camera picture scaled to cover it, the moving scan
// line, four corner brackets and the caption along the bottom.
class ScannerCameraFrame : public QWidget
{
    Q_OBJECT

public:
    ScannerCameraFrame(ClockAnimation *scanLine, QWidget *parent = nullptr);

    void showFrame(const QImage &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBrackets(QPainter &painter);

    ClockAnimation *m_scanLine;
    QImage m_frame;
};

} // namespace torvane
