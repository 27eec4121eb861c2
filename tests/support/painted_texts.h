/*
 * Renders a widget onto a device that has a size but no pixels, to collect the texts drawn. of()
 * builds the device at the widget's size, and render() then paints through paintEngine() into
 * m_engine. The engine drops shapes and pictures and appends each text item to a list, which of()
 * returns.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QWidget>

namespace torvane::test {

// The texts a widget draws, in the order it draws them: the words a user reads on it, whatever
// the widget's own text property holds.
//
//   EXPECT_TRUE(PaintedTexts::of(button).contains("Duties & Taxes"));
class PaintedTexts : public QPaintDevice
{
public:
    static QStringList of(QWidget *widget)
    {
        PaintedTexts device(widget->size());
        // DrawChildren alone leaves out the window background but takes in the texts of child
        // widgets.
        widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        return device.m_engine.texts;
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        // The scaled form of the ratio 1 above, as a whole number: 1 times the scale factor.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmNumColors:
            return INT_MAX;
        default:
            return m_size.width();
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating what an engine lacks.
        Engine()
            : QPaintEngine(AllFeatures)
        { }
        // QPainter paints nothing on an engine whose begin() returns false.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override { }
        // Shapes and pictures are drawn nowhere: only the texts are kept.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            // One entry per item, so a text drawn in several runs or lines gives several entries.
            texts.append(item.text());
        }
        Type type() const override { return User; }

        QStringList texts;
    };

    explicit PaintedTexts(const QSize &size)
        : m_size(size)
    { }

    QSize m_size;
    // Mutable because the const paintEngine() must hand out a non-const pointer.
    mutable Engine m_engine;
};

} // namespace torvane::test
