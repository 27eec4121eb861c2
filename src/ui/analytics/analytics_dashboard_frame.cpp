/*
 * Assembles the shared parts of a dashboard screen from Qt widgets and hands back pointers for the
 * caller to fill. No state is kept between calls: install() wraps a finished body, while body(),
 * heroCard() and controlPanel() return parentless widgets that the caller has to place. Redrawing
 * goes through clear(), which empties a column, and place(), which puts a new part at its end.
 */
#include "ui/analytics/analytics_dashboard_frame.h"

#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/navigation/working_screen_frame.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

WorkingScreenFrame *AnalyticsDashboardFrame::install(QWidget *screen, const char *objectName,
    const char *look, const Row &organization, const QString &shortTitle, QWidget *body)
{
    screen->setObjectName(QString::fromLatin1(objectName));
    // Lets the style sheet paint the background of a plain QWidget subclass, which would otherwise
    // stay bare.
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setProperty("look", look);
    auto *frame = new WorkingScreenFrame(
        organization, {.shortTitle = shortTitle, .collapsibleSidebar = true}, body, screen);
    // The screen must not have a layout yet, as Qt refuses a second one on the same widget.
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}

// The content is not set into the scroll area here: the caller fills the column, calls setWidget()
// and owns both widgets until they are placed.
AnalyticsDashboardFrame::Body AnalyticsDashboardFrame::body(
    const QString &scrollName, const QString &contentName, int margin)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(contentName);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(24);
    return {scroll, content, column};
}

QFrame *AnalyticsDashboardFrame::heroCard(const QString &name, const char *look,
    const QString &title, const QString &titleName, const QString &note, const QString &noteName,
    const QList<Figure> &figures, FigureForm form)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", look);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    column->addWidget(AnalysisStyle::lookLabel(title, titleName, "heroTitle"));
    column->addWidget(AnalysisStyle::lookLabel(note, noteName, "heroNote"));
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    const bool stacked = form == FigureForm::Stacked;
    for (const Figure &figure : figures) {
        auto *cell = new QVBoxLayout;
        // An empty alignment lets the value fill its cell, while the stacked form centres it under
        // the glyph.
        const Qt::Alignment centre = stacked ? Qt::Alignment(Qt::AlignHCenter) : Qt::Alignment();
        if (stacked)
            cell->addWidget(
                AnalysisStyle::lookLabel(figure.glyph, {}, "analysisGlyph"), 0, Qt::AlignHCenter);
        else
            cell->addWidget(AnalysisStyle::lookLabel(
                QStringLiteral("%1 %2").arg(figure.glyph, figure.label), {}, "heroCaption"));
        cell->addWidget(
            AnalysisStyle::lookLabel(figure.value, figure.name, "heroFigure"), 0, centre);
        if (stacked)
            cell->addWidget(
                AnalysisStyle::lookLabel(figure.label, {}, "heroCaption"), 0, Qt::AlignHCenter);
        // Stacked cells share the width equally through stretch 1. Captioned ones get none, and
        // the stretch after the loop takes what is left.
        row->addLayout(cell, stacked ? 1 : 0);
    }
    if (!stacked)
        row->addStretch(1);
    column->addLayout(row);
    return card;
}

AnalyticsDashboardFrame::Panel AnalyticsDashboardFrame::controlPanel(
    const QString &name, const char *look)
{
    auto *panel = new QFrame;
    panel->setObjectName(name);
    panel->setProperty("look", look);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 16, 20, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("🎛 Smart Control Panel"), {}, "analysisTitle"));
    // Chips that a screen adds to `top` later land after this stretch, at the right edge.
    top->addStretch(1);
    column->addLayout(top);
    return {panel, column, top};
}

QList<QComboBox *> AnalyticsDashboardFrame::dropdowns(
    QVBoxLayout *column, const QList<Choice> &choices)
{
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    QList<QComboBox *> made;
    for (const Choice &choice : choices) {
        auto *cell = new QVBoxLayout;
        made.append(AnalysisStyle::dropdown(cell, QString::fromLatin1(choice.label),
            QString::fromLatin1(choice.name), choice.options, choice.current));
        boxes->addLayout(cell, 1);
    }
    column->addLayout(boxes);
    return made;
}

void AnalyticsDashboardFrame::clear(QVBoxLayout *layout)
{
    // A nested layout has no widget(), so deleting it leaves the widgets inside it alive: the
    // parts here have to be widgets themselves. Deletion is immediate, so a signal handler of one
    // of these parts must not call this directly.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AnalyticsDashboardFrame::place(QVBoxLayout *layout, QWidget *part)
{
    AppStyleSheet::polishApart(part);
    layout->addWidget(part);
}

} // namespace torvane
