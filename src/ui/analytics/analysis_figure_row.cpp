#include "ui/analytics/analysis_figure_row.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"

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
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; font-size: 16px;")
                            .arg(AnalysisStyle::rgba(look.color, 0.2)));
    row->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *caption = new QLabel(label);
    caption->setObjectName(objectName + QStringLiteral("Label"));
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;")
                               .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(look.dark))));
    texts->addWidget(caption);
    m_value = new QLabel(value);
    m_value->setObjectName(objectName + QStringLiteral("Value"));
    m_value->setWordWrap(true);
    const QColor valueColor = look.valueInColor ? look.color : AnalysisCard::textColor(look.dark);
    m_value->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: 800;").arg(valueColor.name()));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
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
