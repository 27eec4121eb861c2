/*
 * Paints one small figure of a stock card as three texts, with no child labels. The constructor
 * builds a layout of spacer items, placeParts sizes them to the texts, and paintEvent draws each
 * text where the layout has put its spacer. Both go through parts(), so what is measured is what
 * is drawn. The lists are paired by index: icon, value, label.
 */
#include "ui/stock/stock_compact_detail.h"

#include "ui/foundation/painted_label.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kDetailGap = 2;

} // namespace

struct StockCompactDetail::Part
{
    QString text;
    QFont font;
    AppTheme::Role ink;
};

StockCompactDetail::StockCompactDetail(const QString &label, const QString &value,
    const QString &icon, AppTheme::Role hue, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_icon(icon)
    , m_hue(hue)
{
    setAccessibleName(label + QStringLiteral(": ") + value);
    // The layouts below own these items once they are added; m_places only keeps pointers to them,
    // in the order of parts().
    for (int i = 0; i < 3; ++i)
        m_places.append(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // Places take no spacing of their layouts: the gaps (the column's 2 pixels, which its row
    // takes too) are places of their own.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addItem(m_places.at(0));
    row->addSpacing(kDetailGap);
    row->addItem(m_places.at(1));
    // Index 2 is the value, since the gap counts as item 1; it takes the spare width.
    row->setStretch(2, 1);
    column->addLayout(row);
    column->addSpacing(kDetailGap);
    column->addItem(m_places.at(2));
    placeParts();
}

QList<StockCompactDetail::Part> StockCompactDetail::parts() const
{
    // Fonts are derived afresh from the widget's own, so a restyle needs no cached copy updated.
    const QFont base = font();
    QFont bold = base;
    bold.setWeight(QFont::Bold);
    QFont caption = base;
    caption.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
    const AppTheme::Role ink = AppTheme::ink(m_hue);
    return {
        {m_icon, base, ink}, {m_value, bold, ink}, {m_label, caption, AppTheme::Role::MutedText}};
}

void StockCompactDetail::placeParts()
{
    if (m_places.isEmpty()) // restyled before its places are made
        return;
    QList<QSize> sizes;
    for (const Part &part : parts())
        sizes.append(PaintedLabel::textSize(part.font, part.text));
    PaintedLabel::fit(this, m_places, sizes);
}

void StockCompactDetail::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Either change can alter the texts' sizes, so the places are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

void StockCompactDetail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QList<Part> all = parts();
    for (int i = 0; i < all.size(); ++i) {
        const Part &part = all.at(i);
        PaintedLabel::draw(&painter, this, m_places.at(i)->geometry(), part.font,
            AppTheme::color(part.ink, window()), part.text);
    }
}

} // namespace torvane
