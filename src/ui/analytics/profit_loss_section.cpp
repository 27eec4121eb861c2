/*
 * Puts one detail card together in two steps. The private constructor lays out the heading, the
 * panel and the figure labels, and `fill` then writes the values and appends the list under them.
 * The public constructor runs both steps on one content, while `shell` stops after the first, so
 * the card can stand before its figures are known. The steps share the column and labels kept as
 * members. `fill` is to run once per section, since it appends its list or empty text without
 * removing an earlier one.
 */
#include "ui/analytics/profit_loss_section.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/profit_loss_section_row.h"
#include "ui/foundation/app_style_sheet.h"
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
QVBoxLayout *figure(
    const ProfitLossSection::Figure &f, const QString &name, Qt::Alignment align, QLabel *&value)
{
    // Hands the value label back through `value` so that `fill` can rewrite it later; the caption
    // is not kept and stays as built.
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(sectionText(f.label, {}, "fillCaption"), 0, align);
    value = sectionText(f.value, name, "fillStrong");
    column->addWidget(value, 0, align);
    return column;
}

QWidget *line(const ProfitLossSection::Line &l, const QString &glyph, AppTheme::Role color)
{
    return new ProfitLossSectionRow({glyph, l.name, l.detail, l.amount}, color);
}

} // namespace

// The delegated constructor already shows the pill and the figures; `fill` sets them again and
// adds the lines, which the layout step never reads.
ProfitLossSection::ProfitLossSection(const Content &c, QWidget *parent)
    : ProfitLossSection(c, ShellOnly {}, parent)
{
    fill(c);
}

ProfitLossSection *ProfitLossSection::shell(const Content &shape)
{
    return new ProfitLossSection(shape, ShellOnly {}, nullptr);
}

// Whether `left` and `right` are set here decides which labels exist: `fill` cannot add a figure
// that the shape lacked.
ProfitLossSection::ProfitLossSection(const Content &c, ShellOnly, QWidget *parent)
    : QFrame(parent)
{
    // `ProfitLossSections::fill` finds the section by this name, and the names of the inner labels
    // extend it, as in "salesSectionPill" or "salesSectionTotal".
    setObjectName(c.name);
    setFixedHeight(400);
    setProperty("look", "analysisCard");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);

    auto *head = new QHBoxLayout;
    head->addWidget(sectionText(c.title, {}, "analysisTitle"), 1);
    m_pill = sectionText(c.pill, c.name + QStringLiteral("Pill"), "toneChip");
    AnalysisStyle::chip(m_pill, c.color);
    head->addWidget(m_pill);
    m_column->addLayout(head);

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
    m_total = sectionText(c.total.value, c.name + QStringLiteral("Total"), "fillFigure");
    total->addWidget(m_total);
    if (!c.note.isEmpty())
        total->addWidget(sectionText(c.note, {}, "fillCaption"));
    top->addLayout(total, 1);
    summary->addLayout(top);
    if (c.left || c.right) {
        auto *figures = new QHBoxLayout;
        if (c.left)
            figures->addLayout(
                figure(*c.left, c.name + QStringLiteral("Left"), Qt::AlignLeft, m_left));
        // The stretch stands between the two figures even if one is missing, so a right figure on
        // its own still goes to the right edge.
        figures->addStretch(1);
        if (c.right)
            figures->addLayout(
                figure(*c.right, c.name + QStringLiteral("Right"), Qt::AlignRight, m_right));
        summary->addLayout(figures);
    }
    m_column->addWidget(panel);
    m_column->addWidget(sectionText(c.listTitle, {}, "strong"));
}

void ProfitLossSection::fill(const Content &c)
{
    m_pill->setText(c.pill);
    m_total->setText(c.total.value);
    // The label depends on the shape and the value on this content, so both are checked; a figure
    // missing here keeps the text it was built with.
    if (m_left && c.left)
        m_left->setText(c.left->value);
    if (m_right && c.right)
        m_right->setText(c.right->value);
    QVBoxLayout *column = m_column;
    // The section may stand in its window already: what joins it comes polished, matched once.
    const auto apart = &AppStyleSheet::polishApart;
    if (c.lines.isEmpty()) {
        // Nothing to scroll: the words alone, where the list's first line would stand.
        column->addWidget(apart(sectionText(QStringLiteral("Nothing in this period"),
            c.name + QStringLiteral("Empty"), "analysisLabel")));
        // The card's height is fixed, so the stretch takes what is left and holds the text at the
        // top.
        column->addStretch(1);
        return;
    }
    if (c.lines.size() == 1) {
        // One line always fits: a scrolled box would only add its own widgets.
        auto *list = new QVBoxLayout;
        list->setContentsMargins(0, 0, 6, 0);
        list->addWidget(apart(line(c.lines.first(), c.rowGlyph, c.color)));
        column->addLayout(list);
        column->addStretch(1);
        return;
    }
    // A party list may run to hundreds of lines in a box that shows a handful.
    auto *scroll = new BatchedList(
        int(c.lines.size()), [lines = c.lines, glyph = c.rowGlyph, color = c.color](int i) {
            // Lines, glyph and colour are captured by value, because `c` may be gone by the time a
            // row is asked for.
            return line(lines.at(i), glyph, color);
        });
    scroll->setObjectName(c.name + QStringLiteral("List"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setProperty("look", "clear");
    QVBoxLayout *list = scroll->column();
    list->setContentsMargins(0, 0, 6, 0);
    list->setSpacing(6);
    // The stretch factor gives the list the height left in the card, where the short branches
    // above use an empty stretch.
    column->addWidget(apart(scroll), 1);
}

} // namespace torvane
