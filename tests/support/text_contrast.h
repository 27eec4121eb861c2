#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace torvane::test {

// The WCAG contrast ratio of two colours, 1 … 21.
double contrastRatio(const QColor &a, const QColor &b);

struct DrawnColours
{
    QColor background; // the commonest colour of the box
    QColor ink; // the colour that stands out from it most
};
DrawnColours drawnColours(const QImage &image, const QRect &box);

struct PoorText
{
    QString text;
    QString objectName;
    double ratio = 0;
    DrawnColours drawn;
};

// Every visible label, button, line edit and whole table or list cell under `root` whose text,
// as drawn, stands out from what lies behind it by less than `minimum`; a text of colour emoji
// alone is a picture and not judged. Measured on `root`'s rendered pixels: the commonest
// colour in the text's box is its background, the colour farthest from it the text's.
QList<PoorText> poorTexts(QWidget *root, double minimum = 3.0);

} // namespace torvane::test
