/*
 * Shows a caption over a bold value, painted straight into spacer items, with an optional widget
 * at the right. The constructor builds the row, placeParts sizes the spacers from the texts, and
 * paintEvent draws at the places the layout gave them. Measuring and drawing share captionFont and
 * valueFont, so a text fits its place. A font or style change measures again.
 */
#include "ui/stock/stock_figure_box.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/painted_label.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace torvane {

namespace {

QSpacerItem *place()
{
    return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

} // namespace

StockFigureBox::StockFigureBox(
    const QString &label, const QString &value, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
{
    // A QWidget subclass does not draw a sheet background by itself; with this one is laid down
    // before paintEvent, which adds only the texts.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "docInfo");
    setAccessibleName(label + QStringLiteral(": ") + value);
    m_labelPlace = place();
    m_gap = place();
    m_valuePlace = place();
    m_row = new QHBoxLayout(this);
    // Places take no spacing of their layout: the gap between the texts is a place of its own.
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addItem(m_labelPlace);
    column->addItem(m_gap);
    column->addItem(m_valuePlace);
    // The texts take the spare width, so a trailing widget keeps to its own size at the right.
    m_row->addLayout(column, 1);
    if (trailing)
        m_row->addWidget(trailing, 0, Qt::AlignVCenter);
    placeParts();
}

QFont StockFigureBox::captionFont() const
{
    QFont caption = font();
    caption.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
    return caption;
}

QFont StockFigureBox::valueFont() const
{
    QFont bold = font();
    bold.setPixelSize(TypeScale::pixels(TypeScale::Size::Subtitle));
    bold.setWeight(QFont::Bold);
    return bold;
}

void StockFigureBox::placeParts()
{
    // m_row is set after the three places, so testing it covers them too.
    if (!m_row) // restyled before its places are made
        return;
    PaintedLabel::fit(m_labelPlace, PaintedLabel::textSize(captionFont(), m_label));
    // A column inside the row takes the row's spacing.
    const int spacing = m_row->spacing();
    // A negative spacing means the layout has no single value and leaves it to the style. A
    // spacing of 6 gives a gap 6 high; -1 asks layoutSpacing instead.
    PaintedLabel::fit(
        m_gap, {0, spacing >= 0 ? spacing : PaintedLabel::layoutSpacing(this, Qt::Vertical)});
    PaintedLabel::fit(m_valuePlace, PaintedLabel::textSize(valueFont(), m_value));
    // A spacer does not tell its layout that its size changed, so the cached sizes are dropped
    // here.
    m_row->invalidate();
}

void StockFigureBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

void StockFigureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintedLabel::draw(&painter, this, m_labelPlace->geometry(), captionFont(),
        AppTheme::color(AppTheme::Role::MutedText, window()), m_label);
    PaintedLabel::draw(&painter, this, m_valuePlace->geometry(), valueFont(),
        AppTheme::color(AppTheme::Role::Text, window()), m_value);
}

} // namespace torvane
