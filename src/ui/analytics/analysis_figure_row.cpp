#include "ui/analytics/analysis_figure_row.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvane {

AnalysisFigureRow::AnalysisFigureRow(const QString &objectName, const QString &glyph,
    const QString &label, const QString &value, const Look &look, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    if (look.tinted) {
        setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3;"
                                     " border-radius: 12px; }")
                          .arg(objectName, AnalysisStyle::rgba(look.color, 0.1),
                              AnalysisStyle::rgba(look.color, 0.2)));
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.tinted ? 12 : 0, look.tinted ? 10 : 4, 12, look.tinted ? 10 : 4);
    row->setSpacing(12);
    auto *tile = new QLabel(glyph);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    AnalysisCard::applyTile(tile, look.color, 0.2);
    row->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        AnalysisStyle::lookLabel(label, objectName + QStringLiteral("Label"), "analysisLabel"));
    m_value
        = AnalysisStyle::lookLabel(value, objectName + QStringLiteral("Value"), "analysisFigure");
    m_value->setTextFormat(Qt::AutoText);
    m_value->setWordWrap(true);
    if (look.valueInColor)
        m_value->setStyleSheet(QStringLiteral("color: %1;").arg(ink(look.color, look.dark).name()));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
}

namespace {

double figureLuminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

} // namespace

QColor AnalysisFigureRow::ink(const QColor &color, bool dark)
{
    const double card = figureLuminance(AppTheme::color(AppTheme::Role::Card, dark));
    QColor out = color;
    for (int step = 0; step < 24; ++step) {
        const double own = figureLuminance(out);
        const double ratio = (std::max(own, card) + 0.05) / (std::min(own, card) + 0.05);
        if (ratio >= 4.5)
            break;
        out = dark ? out.lighter(110) : out.darker(110);
    }
    return out;
}

void AnalysisFigureRow::addRows(
    QBoxLayout *layout, const QList<Figure> &figures, Look look, int stretch)
{
    for (const Figure &figure : figures) {
        look.color = figure.color;
        layout->addWidget(
            new AnalysisFigureRow(figure.name, figure.glyph, figure.label, figure.value, look),
            stretch);
    }
}

} // namespace torvane
