#include "ui/analytics/profit_loss_section.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/profit_loss_section_row.h"
#include "ui/foundation/batched_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *sectionText(const QString &text, const QString &name, const char *look)
{
    return AnalysisStyle::lookLabel(text, name, look);
}

// A layout, not a widget of its own: every widget is one more match against the sheet.
QVBoxLayout *figure(const ProfitLossSection::Figure &f, const QString &name, Qt::Alignment align)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(sectionText(f.label, {}, "fillCaption"), 0, align);
    column->addWidget(sectionText(f.value, name, "fillStrong"), 0, align);
    return column;
}

QWidget *line(const ProfitLossSection::Line &l, const QString &glyph, AppTheme::Role color)
{
    return new ProfitLossSectionRow({glyph, l.name, l.detail, l.amount}, color);
}

} // namespace

ProfitLossSection::ProfitLossSection(const Content &c, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(c.name);
    setFixedHeight(400);
    setProperty("look", "analysisCard");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto *head = new QHBoxLayout;
    head->addWidget(sectionText(c.title, {}, "analysisTitle"), 1);
    QLabel *pill = sectionText(c.pill, c.name + QStringLiteral("Pill"), "toneChip");
    AnalysisStyle::chip(pill, c.color);
    head->addWidget(pill);
    column->addLayout(head);

    auto *panel = new QFrame;
    panel->setObjectName(c.name + QStringLiteral("Panel"));
    panel->setProperty("look", "plPanel");
    panel->setProperty("hue", AppTheme::name(c.color));
    auto *summary = new QVBoxLayout(panel);
    summary->setContentsMargins(14, 12, 14, 12);
    auto *top = new QHBoxLayout;
    QLabel *icon = sectionText(c.glyph, {}, "glassTile");
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    top->addWidget(icon);
    auto *total = new QVBoxLayout;
    total->setSpacing(1);
    total->addWidget(sectionText(c.total.label, {}, "fillLabel"));
    total->addWidget(sectionText(c.total.value, c.name + QStringLiteral("Total"), "fillFigure"));
    if (!c.note.isEmpty())
        total->addWidget(sectionText(c.note, {}, "fillCaption"));
    top->addLayout(total, 1);
    summary->addLayout(top);
    if (c.left || c.right) {
        auto *figures = new QHBoxLayout;
        if (c.left)
            figures->addLayout(figure(*c.left, c.name + QStringLiteral("Left"), Qt::AlignLeft));
        figures->addStretch(1);
        if (c.right)
            figures->addLayout(figure(*c.right, c.name + QStringLiteral("Right"), Qt::AlignRight));
        summary->addLayout(figures);
    }
    column->addWidget(panel);

    column->addWidget(sectionText(c.listTitle, {}, "strong"));
    if (c.lines.isEmpty()) {
        // Nothing to scroll: the words alone, where the list's first line would stand.
        column->addWidget(sectionText(QStringLiteral("Nothing in this period"),
            c.name + QStringLiteral("Empty"), "analysisLabel"));
        column->addStretch(1);
        return;
    }
    if (c.lines.size() == 1) {
        // One line always fits: a scrolled box would only add its own widgets.
        auto *list = new QVBoxLayout;
        list->setContentsMargins(0, 0, 6, 0);
        list->addWidget(line(c.lines.first(), c.rowGlyph, c.color));
        column->addLayout(list);
        column->addStretch(1);
        return;
    }
    // A party list may run to hundreds of lines in a box that shows a handful.
    auto *scroll = new BatchedList(
        int(c.lines.size()), [lines = c.lines, glyph = c.rowGlyph, color = c.color](int i) {
            return line(lines.at(i), glyph, color);
        });
    scroll->setObjectName(c.name + QStringLiteral("List"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setProperty("look", "clear");
    QVBoxLayout *list = scroll->column();
    list->setContentsMargins(0, 0, 6, 0);
    list->setSpacing(6);
    column->addWidget(scroll, 1);
}

} // namespace torvane
