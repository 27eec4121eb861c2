#pragma once

#include <QHash>
#include <QLabel>
#include <QString>

namespace torvane {

// A label measured once for the process for each plain text, font and geometry rule, where every
// QLabel lays its text out afresh, and a screen opened again makes all its labels anew. A text
// holding colour glyphs (emoji, whose pictures Qt decodes at every layout) is drawn from a picture
// kept by GlyphText. A rich or selectable text is measured and drawn as a QLabel does.
class GlyphLabel : public QLabel
{
    Q_OBJECT

public:
    explicit GlyphLabel(const QString &text = {}, QWidget *parent = nullptr);
    explicit GlyphLabel(QWidget *parent);

    // What QLabel measured for one text, font and geometry rule.
    struct Measures
    {
        QSize size;
        QSize minimum;
        QHash<int, int> heights;
    };

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether this label's text is one the kept measures serve.
    bool measuredOnce() const;
    // Everything QLabel's measure of the text depends on.
    QString measureKey() const;
    // Whether the text is unwrapped, so that it measures the same at every width.
    bool oneLineAtAnyWidth() const;
    // What QLabel measures for such a text, from one layout of it.
    QSize lineSize() const;
    // This label's measures, taken the first time they are asked.
    Measures &measures() const;
};

} // namespace torvane
