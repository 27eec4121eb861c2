/*
 * Builds the small widgets that make up the dashboard's panels. Texts come from styled, which
 * takes a size and a named ink, or from stockTinted, which takes a look and a hue chosen by the
 * caller. Hues and sweeps are not written as colours here: paint and sweep hand them to
 * AppStyleSheet as properties of the widget. The pieces are returned without a parent, so the
 * caller must put them in a layout or otherwise own them.
 */
#include "ui/stock/stock_dashboard_parts.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/stock/stock_compact_detail.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

using StockSize = TypeScale::Size;

QLabel *styled(const QString &text, StockSize size, const char *ink = "text", bool bold = false)
{
    return TextLook::label(text, size, ink, bold);
}

// A label in `look`, in the ink of `hue` (which comes from the figures, not from the look) and,
// with `washed`, on its wash.
QLabel *stockTinted(const QString &text, const char *look, AppTheme::Role hue, bool washed)
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", look);
    // The ink goes through paint's translation to a text role, while the wash below gets the hue
    // itself, so one argument gives two different roles.
    StockDashboardParts::paint(label, "ink", hue);
    if (washed)
        StockDashboardParts::paint(label, "wash", hue);
    return label;
}

} // namespace

// Only the property "ink" has its hue translated, as text needs a role of its own; "wash", "fill"
// and "stripe" pass through unchanged. The names are compared by content, so the caller's pointer
// does not matter.
void StockDashboardParts::paint(QWidget *widget, const char *property, AppTheme::Role hue)
{
    AppStyleSheet::setHue(
        widget, property, qstrcmp(property, "ink") == 0 ? AppTheme::ink(hue) : hue);
}

void StockDashboardParts::sweep(QWidget *widget, AppTheme::Role hue)
{
    // The state holds the role's name, not a colour, so the sheet has to know a sweep for each hue
    // that is passed here.
    AppStyleSheet::setState(widget, "sweep", AppTheme::name(hue));
}

QWidget *StockDashboardParts::headerBand(const QString &icon, const QString &title,
    const QString &subtitle, const QString &badge, const QString &badgeName)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("panelHeader"));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(16, 16, 16, 12);
    row->addWidget(styled(icon, StockSize::Headline, "brand"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = styled(title, StockSize::Title, "text", true);
    heading->setObjectName(QStringLiteral("panelTitle"));
    texts->addWidget(heading);
    texts->addWidget(styled(subtitle, StockSize::Small, "muted"));
    // The texts take all the spare width, which pushes the badge to the right edge.
    row->addLayout(texts, 1);
    auto *count = chip(badge, accent(), badgeName);
    row->addWidget(count, 0, Qt::AlignVCenter);
    return band;
}

QWidget *StockDashboardParts::emptyState(const QString &title, const QString &text)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("emptyState"));
    auto *column = new QVBoxLayout(box);
    // This stretch and its equal after the line share the spare height, which keeps the two texts
    // in the middle; the labels' own alignment centres them across.
    column->addStretch(1);
    auto *heading = styled(title, StockSize::Title, "muted", true);
    heading->setObjectName(QStringLiteral("emptyTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *line = styled(text, StockSize::Small, "muted");
    line->setObjectName(QStringLiteral("emptyText"));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addStretch(1);
    return box;
}

QWidget *StockDashboardParts::busy(const QString &text)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("busyIndicator"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *ring = new QProgressBar(box);
    // An empty range, with minimum and maximum both 0, makes QProgressBar show endless motion
    // instead of a percentage.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(120, 6);
    column->addWidget(ring, 0, Qt::AlignCenter);
    // Without text no label is made at all, so the bar alone sits in the middle.
    if (!text.isEmpty()) {
        auto *line = styled(text, StockSize::Body, "muted");
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addStretch(1);
    return box;
}

QWidget *StockDashboardParts::figureCard(const QString &title, const QString &value,
    const QString &icon, AppTheme::Role hue, const QString &objectName)
{
    auto *card = new QWidget;
    // The name goes to the card as a whole; the value inside has the fixed name "figureValue", so
    // it has to be looked up within its card when several are shown.
    card->setObjectName(objectName);
    // Lets the style sheet draw the background chosen by the look set next.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "dashboardCard");
    auto *column = new QVBoxLayout(card);
    auto *tile = stockTinted(icon, "stockTile", hue, true);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    column->addWidget(tile);
    auto *figure = styled(value, StockSize::Headline, "text", true);
    figure->setObjectName(QStringLiteral("figureValue"));
    column->addWidget(figure);
    column->addWidget(styled(title, StockSize::Small, "muted"));
    return card;
}

QWidget *StockDashboardParts::quickStat(
    const QString &label, const QString &value, const QString &icon, const QString &objectName)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(styled(icon, StockSize::Title, "brand"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *number = styled(value, StockSize::Subtitle, "text", true);
    // Here the caller's name goes to the number and not to the box, so a lookup by that name finds
    // the label with the value.
    number->setObjectName(objectName);
    texts->addWidget(number);
    texts->addWidget(styled(label, StockSize::Caption, "muted"));
    row->addLayout(texts);
    return box;
}

QWidget *StockDashboardParts::compactDetail(const QString &label, const QString &value,
    const QString &icon, AppTheme::Role hue, const QString &objectName)
{
    // This piece paints its texts itself and has no labels inside; code that wants them reads
    // label() and value() of the widget.
    auto *detail = new StockCompactDetail(label, value, icon, hue);
    detail->setObjectName(objectName);
    return detail;
}

QWidget *StockDashboardParts::orderNote(const QString &text)
{
    return styled(QStringLiteral("⇅ ") + text, StockSize::Small, "muted");
}

QLabel *StockDashboardParts::chip(
    const QString &text, AppTheme::Role hue, const QString &objectName)
{
    auto *label = stockTinted(text, "stockChip", hue, true);
    label->setObjectName(objectName);
    return label;
}

QLabel *StockDashboardParts::rankBadge(int rank, AppTheme::Role hue)
{
    // The rank is shown as given, so the caller counts from 1: rank 3 reads "#3".
    auto *label = new GlyphLabel(QStringLiteral("#%1").arg(rank));
    label->setProperty("look", "stockRank");
    paint(label, "fill", hue);
    label->setObjectName(QStringLiteral("rankBadge"));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(40, 40);
    return label;
}

QWidget *StockDashboardParts::rule()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setProperty("look", "rule");
    return line;
}

} // namespace torvane
