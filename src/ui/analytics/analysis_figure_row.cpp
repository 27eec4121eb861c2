/*
 * Builds a row with a glyph tile on the left and a label above its value on the right, and adds
 * whole lists of such rows to a layout. addRows() is the usual way in: it turns each Figure into a
 * row by way of the constructor.
 */
#include "ui/analytics/analysis_figure_row.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

AnalysisFigureRow::AnalysisFigureRow(const QString &objectName, const QString &glyph,
    const QString &label, const QString &value, const Look &look, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    if (look.tinted) {
        setProperty("look", "analysisFigureCard");
        AnalysisStyle::paint(this, "tint", look.color);
    }
    auto *row = new QHBoxLayout(this);
    // A tinted row needs room inside its coloured ground: 12 and 10 pixels, against 0 on the left
    // and 4 above and below for a plain one.
    row->setContentsMargins(look.tinted ? 12 : 0, look.tinted ? 10 : 4, 12, look.tinted ? 10 : 4);
    row->setSpacing(12);
    auto *tile = new GlyphLabel(glyph);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    AnalysisCard::applyTile(tile, look.color);
    row->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        AnalysisStyle::lookLabel(label, objectName + QStringLiteral("Label"), "analysisLabel"));
    m_value
        = AnalysisStyle::lookLabel(value, objectName + QStringLiteral("Value"), "analysisFigure");
    // lookLabel makes plain-text labels, so this has to follow it. With AutoText, a value that
    // holds markup is shown formatted.
    m_value->setTextFormat(Qt::AutoText);
    m_value->setWordWrap(true);
    if (look.valueInColor)
        AnalysisStyle::paint(m_value, "ink", look.color);
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
}

void AnalysisFigureRow::addRows(
    QBoxLayout *layout, const QList<Figure> &figures, Look look, int stretch)
{
    for (const Figure &figure : figures) {
        // The look is this method's own copy, so its colour can be overwritten for each figure; a
        // colour set by the caller has no effect.
        look.color = figure.color;
        layout->addWidget(
            new AnalysisFigureRow(figure.name, figure.glyph, figure.label, figure.value, look),
            stretch);
    }
}

} // namespace torvane
