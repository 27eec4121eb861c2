#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QList>

class QBoxLayout;
class QLabel;

namespace torvane {

// One figure of the account analysis: a glyph on a tile tinted with the figure's colour, the
// label in small grey letters and the value beneath it. The value label is named after the row
// ("growthRate" → "growthRateValue"), so tests and readers find it.
//
//   auto *row = new AnalysisFigureRow("growthRate", "📈", "Growth Rate", "12.5%",
//       {.color = AnalysisStyle::green(), .valueInColor = true, .tinted = true});
class AnalysisFigureRow : public QFrame
{
    Q_OBJECT

public:
    struct Look
    {
        AppTheme::Role color = AppTheme::Role::MutedText;
        bool dark = false;
        bool valueInColor = false; // else the card's text colour
        bool tinted = false; // the whole row on a tint of the colour
    };

    struct Figure
    {
        QString name;
        QString glyph;
        QString label;
        QString value;
        AppTheme::Role color;
    };

    AnalysisFigureRow(const QString &objectName, const QString &glyph, const QString &label,
        const QString &value, const Look &look, QWidget *parent = nullptr);

    QLabel *value() const { return m_value; }

    // One row a figure, each in its own colour over `look`, laid out with `stretch`.
    static void addRows(
        QBoxLayout *layout, const QList<Figure> &figures, Look look, int stretch = 0);

private:
    QLabel *m_value;
};

} // namespace torvane
