/*
 * Shows a row in which only the glyph and the name are labels, while the detail and the amount are
 * painted onto the frame. Two spacer items stand in for the painted texts: `measure` sizes them,
 * the layout places them, and `paintEvent` draws into the geometry they were given. Measuring and
 * painting take their fonts from the same two helpers, so the room fits the text. A font or style
 * change measures again.
 */
#include "ui/analytics/profit_loss_section_row.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace torvane {

namespace {

// `drawText` spells out the same flags; change both together, or the measured room may no longer
// suit the drawn text.
constexpr int kDrawnTextFlags = Qt::AlignLeft | Qt::AlignVCenter;

// A line's width as drawn and the font's height, as a label of one line measures itself.
QSize drawnTextSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    // The height comes from the font and not from the text, so an empty detail still keeps one
    // line and rows stay equally high.
    return {metrics.boundingRect(QRect(), kDrawnTextFlags, text).width(), metrics.height()};
}

} // namespace

ProfitLossSectionRow::ProfitLossSectionRow(
    const Texts &texts, AppTheme::Role color, QWidget *parent)
    : QFrame(parent)
    , m_texts(texts)
    , m_color(color)
    , m_detailRoom(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed))
    , m_amountRoom(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Preferred))
{
    setObjectName("sectionRow");
    setProperty("look", "analysisItem");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    QLabel *icon = AnalysisStyle::lookLabel(texts.glyph, {}, "bodyTile");
    AnalysisCard::applyTile(icon, color, "wash", 8);
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto *column = new QVBoxLayout;
    column->addWidget(
        AnalysisStyle::lookLabel(texts.name, QStringLiteral("sectionRowName"), "strong"));
    // A layout puts no spacing beside a spacer item: the line between is its own.
    column->addSpacing(1);
    column->addItem(m_detailRoom);
    // The name column takes the spare width, which pushes the amount to the right edge.
    row->addLayout(column, 1);
    row->addItem(m_amountRoom);
    // Comes last, since `measure` needs the row's layout to exist.
    measure();
}

QColor ProfitLossSectionRow::amountColor() const
{
    return AppTheme::color(AppTheme::ink(m_color), this);
}

QFont ProfitLossSectionRow::detailFont() const
{
    QFont caption = font();
    caption.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
    return caption;
}

QFont ProfitLossSectionRow::amountFont() const
{
    QFont strong = font();
    strong.setWeight(QFont::DemiBold);
    return strong;
}

void ProfitLossSectionRow::measure()
{
    const QSize detail = drawnTextSize(detailFont(), m_texts.detail);
    m_detailRoom->changeSize(
        detail.width(), detail.height(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    const QSize amount = drawnTextSize(amountFont(), m_texts.amount);
    m_amountRoom->changeSize(
        amount.width(), amount.height(), QSizePolicy::Minimum, QSizePolicy::Preferred);
    // A spacer does not tell its layout about a new size; without this the layout would go on
    // using the sizes it has cached.
    layout()->invalidate();
}

void ProfitLossSectionRow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measure();
}

void ProfitLossSectionRow::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Spacer geometry is in the row's own coordinates, so it can be painted into directly. The
    // frame is painted first, or its background would cover the texts.
    drawText(painter, m_detailRoom->geometry(), detailFont(),
        AppTheme::color(AppTheme::Role::MutedText, this), m_texts.detail);
    drawText(painter, m_amountRoom->geometry(), amountFont(), amountColor(), m_texts.amount);
}

void ProfitLossSectionRow::drawText(QPainter &painter, const QRect &room, const QFont &font,
    const QColor &color, const QString &text) const
{
    // Through the style, as a label draws its text, so it sits where a label's would.
    QPalette palette = this->palette();
    // `drawItemText` takes its colour from the palette role it is given, not from the painter's
    // pen, so the colour goes into a local copy of the palette.
    palette.setColor(QPalette::WindowText, color);
    painter.setFont(font);
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette, isEnabled(),
        text, QPalette::WindowText);
}

} // namespace torvane
