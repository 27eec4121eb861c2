#include "ui/analytics/stock_product_row.h"

#include "ui/foundation/painted_label.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The sheet's tile behind the glyph and the status chip: their sides, corners and the chip's
// padding (2px 8px).
constexpr QSize kRowTileSize(32, 32);
constexpr qreal kRowTileCorner = 8;
constexpr qreal kRowChipCorner = 8;
constexpr QMargins kRowChipPadding(8, 2, 8, 2);
const QString kRowGlyph = QStringLiteral("📦");

enum RowPlace { RowTile, RowName, RowStock, RowValue, RowStatus };

QSpacerItem *rowPlace(QSizePolicy::Policy policy = QSizePolicy::Minimum)
{
    return new QSpacerItem(0, 0, policy, policy);
}

} // namespace

StockProductRow::StockProductRow(const QString &name, const QString &stock, const QString &value,
    const QString &status, AppTheme::Role hue, QWidget *parent)
    : QFrame(parent)
    , m_name(name)
    , m_stock(stock)
    , m_value(value)
    , m_status(status)
    , m_hue(hue)
{
    setObjectName("stockProductRow");
    setProperty("look", "analysisRow");
    setAccessibleName(QStringLiteral("%1, %2, %3, %4").arg(name, stock, value, status));
    m_places = {rowPlace(QSizePolicy::Fixed), rowPlace(), rowPlace(), rowPlace(), rowPlace()};
    m_gaps = {rowPlace(QSizePolicy::Fixed), rowPlace(QSizePolicy::Fixed),
        rowPlace(QSizePolicy::Fixed), rowPlace(QSizePolicy::Fixed)};
    // As the labels' rows were laid: the tile, a column of the name over the stock that takes the
    // room left, and a column of the value over the status. Places take no spacing: the gaps
    // are places too.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(0);
    row->addItem(m_places.at(RowTile));
    row->addItem(m_gaps.at(0));
    auto *middle = new QVBoxLayout;
    middle->setSpacing(0);
    middle->addItem(m_places.at(RowName));
    middle->addItem(m_gaps.at(1));
    middle->addItem(m_places.at(RowStock));
    row->addLayout(middle, 1);
    row->addItem(m_gaps.at(2));
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addItem(m_places.at(RowValue));
    right->addItem(m_gaps.at(3));
    right->addItem(m_places.at(RowStatus));
    row->addLayout(right);
    placeParts();
}

QFont StockProductRow::boldFont() const
{
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    return bold;
}

QFont StockProductRow::stockFont() const
{
    QFont small = font();
    small.setPixelSize(TypeScale::pixels(TypeScale::Size::Small));
    return small;
}

QFont StockProductRow::chipFont() const
{
    QFont chip = font();
    chip.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
    chip.setWeight(QFont::Bold);
    return chip;
}

QFont StockProductRow::tileFont() const
{
    QFont tile = font();
    tile.setPixelSize(TypeScale::pixels(TypeScale::Size::Subtitle));
    return tile;
}

void StockProductRow::placeParts()
{
    if (m_places.isEmpty()) // restyled before its places are made
        return;
    // The columns took the row's spacing, or the style's between labels where it gives none.
    const int shared = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    const int across = PaintedLabel::layoutSpacing(this, Qt::Horizontal);
    const int down = shared >= 0 ? shared : PaintedLabel::layoutSpacing(this, Qt::Vertical);
    for (int i : {0, 2})
        m_gaps.at(i)->changeSize(across, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    for (int i : {1, 3})
        m_gaps.at(i)->changeSize(0, down, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_places.at(RowTile)->changeSize(
        kRowTileSize.width(), kRowTileSize.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    PaintedLabel::fit(this,
        {m_places.at(RowName), m_places.at(RowStock), m_places.at(RowValue),
            m_places.at(RowStatus)},
        {PaintedLabel::textSize(boldFont(), m_name), PaintedLabel::textSize(stockFont(), m_stock),
            PaintedLabel::textSize(boldFont(), m_value),
            PaintedLabel::paddedSize(chipFont(), m_status, kRowChipPadding)});
}

void StockProductRow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

// A label kept to its width at the right of its column's room, as the right column's were.
QRect StockProductRow::rightAligned(int place, int width) const
{
    const QRect room = m_places.at(place)->geometry();
    return QRect(room.right() - width + 1, room.top(), width, room.height());
}

void StockProductRow::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const bool dark = AppTheme::isDark(window());
    const QColor text = AppTheme::color(AppTheme::Role::Text, dark);
    // A fixed-size label is centred in the room its row gives it.
    const QRect tile = QStyle::alignedRect(
        layoutDirection(), Qt::AlignCenter, kRowTileSize, m_places.at(RowTile)->geometry());
    PaintedLabel::drawWash(&painter, this, tile, AppTheme::Role::Accent, kRowTileCorner);
    // The tile's label had no ink of its own: the glyph takes the row's text colour.
    PaintedLabel::draw(&painter, this, tile, tileFont(), palette().color(QPalette::WindowText),
        kRowGlyph, Qt::AlignCenter);
    PaintedLabel::draw(&painter, this, m_places.at(RowName)->geometry(), boldFont(), text, m_name);
    PaintedLabel::draw(&painter, this, m_places.at(RowStock)->geometry(), stockFont(),
        AppTheme::color(AppTheme::Role::MutedText, dark), m_stock);
    PaintedLabel::draw(&painter, this,
        rightAligned(RowValue, m_places.at(RowValue)->sizeHint().width()), boldFont(), text,
        m_value);
    PaintedLabel::drawChip(&painter, this,
        rightAligned(RowStatus, m_places.at(RowStatus)->sizeHint().width()), chipFont(), m_status,
        m_hue, kRowChipCorner, kRowChipPadding);
}

} // namespace torvane
