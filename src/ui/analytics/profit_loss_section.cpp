#include "ui/analytics/profit_loss_section.h"

#include "ui/analytics/analysis_style.h"
#include "ui/foundation/batched_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *sectionText(const QString &text, const QString &name, const QString &style)
{
    return AnalysisStyle::label(text, name, style + QStringLiteral(" background: transparent;"));
}

QWidget *figure(const ProfitLossSection::Figure &f, const QString &name, Qt::Alignment align)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(
        sectionText(f.label, {}, "color: rgba(255, 255, 255, 204); font-size: 11px;"), 0, align);
    column->addWidget(
        sectionText(f.value, name, "color: white; font-size: 14px; font-weight: 600;"), 0, align);
    return box;
}

QWidget *line(const ProfitLossSection::Line &l, const QString &glyph, const QColor &color)
{
    auto *tile = new QFrame;
    tile->setObjectName("sectionRow");
    tile->setStyleSheet("#sectionRow { background: #F8F9FA; border: 1px solid #E0E0E0;"
                        " border-radius: 10px; }");
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 8, 10, 8);
    QLabel *icon = sectionText(glyph, {},
        QStringLiteral("background: %1; border-radius: 8px; font-size: 14px;")
            .arg(AnalysisStyle::rgba(color, 0.1)));
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(sectionText(l.name, QStringLiteral("sectionRowName"),
        "color: #1A1A1A; font-size: 13px; font-weight: 600;"));
    texts->addWidget(sectionText(
        l.detail, QStringLiteral("sectionRowDetail"), "color: #666666; font-size: 11px;"));
    row->addLayout(texts, 1);
    row->addWidget(sectionText(l.amount, QStringLiteral("sectionRowAmount"),
        QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(color.name())));
    return tile;
}

} // namespace

ProfitLossSection::ProfitLossSection(const Content &c, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(c.name);
    setFixedHeight(400);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E5E7EB;"
                                 " border-radius: 16px; }")
                      .arg(c.name));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto *head = new QHBoxLayout;
    head->addWidget(
        sectionText(c.title, {}, "color: #1A1A1A; font-size: 16px; font-weight: 700;"), 1);
    head->addWidget(sectionText(c.pill, c.name + QStringLiteral("Pill"),
        QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 3px 10px;"
                       " font-size: 11px; font-weight: 600;")
            .arg(c.color.name(), AnalysisStyle::rgba(c.color, 0.12))));
    column->addLayout(head);

    auto *panel = new QFrame;
    panel->setObjectName(c.name + QStringLiteral("Panel"));
    panel->setStyleSheet(
        QStringLiteral("#%1 { border-radius: 12px; background: qlineargradient(x1:0, y1:0, x2:1,"
                       " y2:1, stop:0 %2, stop:1 %3); }")
            .arg(panel->objectName(), c.color.name(), c.light.name()));
    auto *summary = new QVBoxLayout(panel);
    summary->setContentsMargins(14, 12, 14, 12);
    auto *top = new QHBoxLayout;
    QLabel *icon = sectionText(
        c.glyph, {}, "background: rgba(255, 255, 255, 51); border-radius: 10px; font-size: 18px;");
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    top->addWidget(icon);
    auto *total = new QVBoxLayout;
    total->setSpacing(1);
    total->addWidget(
        sectionText(c.total.label, {}, "color: rgba(255, 255, 255, 204); font-size: 12px;"));
    total->addWidget(sectionText(c.total.value, c.name + QStringLiteral("Total"),
        "color: white; font-size: 20px; font-weight: 700;"));
    if (!c.note.isEmpty())
        total->addWidget(
            sectionText(c.note, {}, "color: rgba(255, 255, 255, 178); font-size: 11px;"));
    top->addLayout(total, 1);
    summary->addLayout(top);
    if (c.left || c.right) {
        auto *figures = new QHBoxLayout;
        if (c.left)
            figures->addWidget(figure(*c.left, c.name + QStringLiteral("Left"), Qt::AlignLeft));
        figures->addStretch(1);
        if (c.right)
            figures->addWidget(figure(*c.right, c.name + QStringLiteral("Right"), Qt::AlignRight));
        summary->addLayout(figures);
    }
    column->addWidget(panel);

    column->addWidget(
        sectionText(c.listTitle, {}, "color: #1A1A1A; font-size: 14px; font-weight: 600;"));
    // A party list may run to hundreds of lines in a box that shows a handful.
    auto *scroll = new BatchedList(
        int(c.lines.size()), [lines = c.lines, glyph = c.rowGlyph, color = c.color](int i) {
            return line(lines.at(i), glyph, color);
        });
    scroll->setObjectName(c.name + QStringLiteral("List"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setStyleSheet("background: transparent;");
    QVBoxLayout *list = scroll->column();
    list->setContentsMargins(0, 0, 6, 0);
    list->setSpacing(6);
    if (c.lines.isEmpty())
        list->insertWidget(0,
            sectionText(QStringLiteral("Nothing in this period"), c.name + QStringLiteral("Empty"),
                "color: #999999; font-size: 12px;"));
    column->addWidget(scroll, 1);
}

} // namespace torvane
