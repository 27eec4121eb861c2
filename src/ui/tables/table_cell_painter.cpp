/*
 * Paints three kinds of table cell straight onto the painter it is given. plainText() lays the
 * text out itself and turns down what it cannot match, so its caller needs another way to draw
 * those cells. badgedName() and chip() first settle room, font and colours, then ask
 * RoleIcon::drawn() for a pixmap under a key that names whatever shapes the picture, with a
 * function that draws it. Pixmap sizes are in device pixels while cell geometry is in logical
 * ones, and the device's pixel ratio leads from one to the other.
 */
#include "ui/tables/table_cell_painter.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/type_scale.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

namespace torvane {

namespace {

// Room around the chip inside its cell, and around the text inside the chip.
constexpr QMargins kChipCellMargins(4, 2, 4, 2);
constexpr QMargins kChipTextMargins(8, 2, 8, 2);
constexpr qreal kChipRadius = 8;
// The name cell's side margins, the badge's padding and corner, and the room after it.
constexpr int kNameMargin = 4;
constexpr int kBadgePadding = 4;
constexpr qreal kBadgeRadius = 12;
constexpr int kBadgeSpacing = 6;

// The width of `glyph` in `font`, measured once for the process: measuring a colour glyph lays
// its picture out. Painting happens on the window's thread only.
int glyphWidth(const QFont &font, const QString &glyph)
{
    static QHash<QString, int> widths;
    const QString key = font.key() + QLatin1Char('|') + glyph;
    auto found = widths.constFind(key);
    if (found == widths.constEnd())
        found = widths.insert(key, QFontMetrics(font).horizontalAdvance(glyph));
    return *found;
}

QPixmap badge(const QString &glyph, const QColor &fill, const QColor &ink, const QFont &font,
    int height, qreal ratio)
{
    // The badge is as wide as its glyph plus 4 on both sides: a glyph 14 wide gives 22. The height
    // is the caller's.
    const QSize size(glyphWidth(font, glyph) + 2 * kBadgePadding, height);
    // Glyph, colours, font, size and pixel ratio all go into the key; a picture that varied in
    // something left out would be taken for another.
    const QString key
        = QStringLiteral("tableBadge|%1|%2|%3|%4|%5x%6@%7")
              .arg(glyph, fill.name(QColor::HexArgb), ink.name(QColor::HexArgb), font.key())
              .arg(size.width())
              .arg(size.height())
              .arg(ratio);
    return RoleIcon::drawn(key, size * ratio, ratio, [&](QPainter &on) {
        on.setRenderHint(QPainter::Antialiasing);
        on.setPen(Qt::NoPen);
        on.setBrush(fill);
        on.drawRoundedRect(QRectF(QPointF(0, 0), size), kBadgeRadius, kBadgeRadius);
        on.setFont(font);
        on.setPen(ink);
        on.drawText(QRect(QPoint(0, 0), size).adjusted(kBadgePadding, 0, -kBadgePadding, 0),
            Qt::AlignLeft | Qt::AlignVCenter, glyph);
    });
}

void drawChip(QPainter &painter, const QRect &room, const QFont &font, const QString &text,
    const QColor &ink, const QColor &fill, bool outlined)
{
    const QFontMetrics metrics(font);
    QRect box = room;
    // The chip hugs its text until the room runs out: text 40 wide gives a chip of 56, but in a
    // room of 50 the chip is 50 and the text is shortened to the 34 left inside.
    box.setWidth(qMin(room.width(),
        metrics.horizontalAdvance(text) + kChipTextMargins.left() + kChipTextMargins.right()));
    QColor tint = fill;
    tint.setAlphaF(outlined ? 0.1 : 0.12);
    QColor edge = ink;
    edge.setAlphaF(0.3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outlined ? QPen(edge) : QPen(Qt::NoPen));
    painter.setBrush(tint);
    // A pen is centred on the path, so the half-pixel inset keeps a one-wide edge inside the box.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
    painter.setFont(font);
    painter.setPen(ink);
    const QRect inner = box.marginsRemoved(kChipTextMargins);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(text, Qt::ElideRight, inner.width()));
}

// Lays `layout` out as one line `width` wide, as the style lays out an item's text.
QTextLine oneLine(QTextLayout &layout, const QTextOption &textOption, int width)
{
    layout.setTextOption(textOption);
    // A line can be made only between beginLayout() and endLayout(). The line returned reads from
    // `layout`, so it must not outlive it, and laying out again replaces it.
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}

// Whether the style would draw `option` as its background and one line of text, nothing more.
bool plainItem(const QStyleOptionViewItem &option)
{
    constexpr auto kExtras = QStyleOptionViewItem::HasCheckIndicator
        | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    constexpr auto kStates
        = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing;
    // Line breaks of either kind are refused because oneLine() takes the text as a single line.
    return !(option.features & kExtras) && !(option.state & kStates) && option.icon.isNull()
        && !option.text.contains(u'\n') && !option.text.contains(QChar::LineSeparator);
}

} // namespace

bool TableCellPainter::plainText(QPainter *painter, const QStyleOptionViewItem &option)
{
    if (!plainItem(option))
        return false;
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The room and the line as the style's item text takes them.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    // This mode breaks at line separators only, and plainItem() has refused those, so the line
    // holds the whole text even past the room and its natural width tells whether it fits.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    QTextLayout layout(option.text, option.font);
    QTextLine line = oneLine(layout, textOption, room.width());
    if (line.isValid() && line.naturalTextWidth() > room.width()) {
        // Too long: shortened as the style shortens it, the mark where the mode puts it.
        if (option.textElideMode == Qt::ElideNone)
            return false;
        layout.setText(
            option.fontMetrics.elidedText(option.text, option.textElideMode, room.width()));
        line = oneLine(layout, textOption, room.width());
    }
    // The refusals all come before this, so a false return leaves the painter untouched.
    painter->save();
    painter->setClipRect(option.rect);
    if (option.backgroundBrush.style() != Qt::NoBrush) {
        // A gradient or textured background starts at the cell's corner, not at the view's.
        painter->setBrushOrigin(option.rect.topLeft());
        painter->fillRect(option.rect, option.backgroundBrush);
    }
    if (line.isValid() && !option.text.isEmpty()) {
        // Disabled wins over inactive: only an enabled item without the active state takes the
        // Inactive colours.
        QPalette::ColorGroup group
            = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(option.palette.color(group, QPalette::Text));
        const QRect placed = QStyle::alignedRect(
            Qt::LeftToRight, option.displayAlignment, layout.boundingRect().size().toSize(), room);
        layout.draw(painter, QPointF(room.x(), placed.top()));
    }
    painter->restore();
    return true;
}

void TableCellPainter::badgedName(QPainter *painter, const QRect &cell, const QFont &tableFont,
    const TableNameLook &look, const QColor &ink, const QWidget *context)
{
    const QRect room = cell.adjusted(kNameMargin, 0, -kNameMargin, 0);
    if (room.isEmpty())
        return;
    QFont font = tableFont;
    font.setWeight(QFont::Normal);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap mark
        = badge(look.glyph, AppTheme::color(look.badge, context), ink, font, room.height(), ratio);
    painter->drawPixmap(room.topLeft(), mark);
    QRect texts = room;
    // The pixmap's width is in device pixels: 44 at ratio 2 is 22, so the texts begin 28 from the
    // left of the room. A cell too narrow for them shows its badge alone.
    texts.setLeft(room.left() + qRound(mark.width() / ratio) + kBadgeSpacing);
    if (texts.width() <= 0)
        return;
    painter->save();
    painter->setFont(font);
    painter->setPen(ink);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    if (look.caption.isEmpty()) {
        painter->drawText(
            texts, flags, QFontMetrics(font).elidedText(look.name, Qt::ElideRight, texts.width()));
        painter->restore();
        return;
    }
    QRect upper = texts;
    // An odd height gives its spare pixel to the caption: 31 splits into 15 and 16. QRect's
    // bottom() is the last row inside, hence the 1 added below.
    upper.setHeight(texts.height() / 2);
    QRect lower = texts;
    lower.setTop(upper.bottom() + 1);
    painter->drawText(
        upper, flags, QFontMetrics(font).elidedText(look.name, Qt::ElideRight, upper.width()));
    QFont small = font;
    small.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
    painter->setFont(small);
    painter->setPen(AppTheme::color(AppTheme::Role::MutedText, context));
    painter->drawText(
        lower, flags, QFontMetrics(small).elidedText(look.caption, Qt::ElideRight, lower.width()));
    painter->restore();
}

void TableCellPainter::chip(QPainter *painter, const QRect &cell, const QFont &tableFont,
    const TableChipLook &look, const QWidget *context)
{
    const QRect room = cell.marginsRemoved(kChipCellMargins);
    if (room.isEmpty())
        return;
    QFont font = tableFont;
    font.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
    font.setWeight(QFont::DemiBold);
    // The roles are resolved to plain colours here, and these enter the key, so a switch of look
    // gets its own picture.
    const QColor ink = AppTheme::color(look.ink, context);
    const QColor fill = AppTheme::color(look.fill, context);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A list shows the same few chips on many rows: each is laid out once and drawn from then on.
    const QString key = QStringLiteral("tableChip|%1|%2|%3|%4|%5|%6x%7@%8")
                            .arg(look.text, ink.name(QColor::HexArgb), fill.name(QColor::HexArgb),
                                QString::number(look.outlined), font.key())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(ratio);
    // The drawing function refers to this call's locals, so it is good only until this call
    // returns. It draws at the origin, as the pixmap is placed at the room's corner afterwards.
    const QPixmap chip = RoleIcon::drawn(key, room.size() * ratio, ratio, [&](QPainter &on) {
        drawChip(on, QRect(QPoint(0, 0), room.size()), font, look.text, ink, fill, look.outlined);
    });
    painter->drawPixmap(room.topLeft(), chip);
}

} // namespace torvane
