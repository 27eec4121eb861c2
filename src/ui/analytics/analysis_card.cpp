/*
 * Lays out the framed card that the analysis pages fill, and offers its frame, tile and empty-view
 * styling to widgets that are not cards themselves. The constructor builds the heading and leaves
 * an empty body layout, which callers fill through body(). Looks are set as dynamic properties
 * rather than as colours.
 */
#include "ui/analytics/analysis_card.h"

#include "ui/analytics/analysis_style.h"
#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

AnalysisCard::AnalysisCard(const QString &objectName, const QString &glyph, const QString &title,
    const Look &look, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    applyFrame(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    m_heading = new QHBoxLayout;
    m_heading->setSpacing(10);
    auto *tile = new GlyphLabel(glyph);
    tile->setFixedSize(34, 34);
    tile->setAlignment(Qt::AlignCenter);
    applyTile(tile, look.tile, "fill");
    m_heading->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        AnalysisStyle::lookLabel(title, objectName + QStringLiteral("Title"), "analysisTitle"));
    // Without a caption no label is made, so the "Caption" child exists just on cards that were
    // given one.
    if (!look.caption.isEmpty()) {
        titles->addWidget(AnalysisStyle::lookLabel(
            look.caption, objectName + QStringLiteral("Caption"), "analysisCaption"));
    }
    // The titles take the spare width, so a widget added later through heading() ends up at the
    // right edge.
    m_heading->addLayout(titles, 1);
    column->addLayout(m_heading);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);
}

void AnalysisCard::applyFrame(QFrame *card, std::optional<AppTheme::Role> edge)
{
    card->setProperty("look", "analysisCard");
    // With no edge given, the property is left alone: a frame painted earlier keeps its edge.
    if (edge)
        AnalysisStyle::paint(card, "edge", *edge);
}

void AnalysisCard::applyTile(QWidget *tile, AppTheme::Role hue, const char *ground, int radius)
{
    // A look set beforehand wins, so a caller that wants its own has to set it before calling
    // this.
    if (!tile->property("look").isValid())
        tile->setProperty("look", "analysisTile");
    tile->setProperty("radius", radius);
    AnalysisStyle::paint(tile, ground, hue);
}

QWidget *AnalysisCard::emptyView(const QString &objectName, const QString &glyph,
    const QString &title, const QString &hint, bool)
{
    // The view has no parent until the caller adds it to a layout.
    auto *view = new QWidget;
    view->setObjectName(objectName);
    auto *column = new QVBoxLayout(view);
    QLabel *circle = AnalysisStyle::lookLabel(glyph, {}, "analysisEmptyGlyph");
    circle->setFixedSize(80, 80);
    circle->setAlignment(Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    column->addWidget(
        AnalysisStyle::lookLabel(title, objectName + QStringLiteral("Title"), "analysisTitle"), 0,
        Qt::AlignHCenter);
    column->addWidget(AnalysisStyle::lookLabel(hint, {}, "muted"), 0, Qt::AlignHCenter);
    return view;
}

} // namespace torvane
