/*
 * Paints one statement line without child widgets. parts() turns the look into a list of pieces;
 * the constructor makes one spacer for each, placeParts() gives the spacers the sizes of the
 * pieces, and paintEvent() asks for the pieces again and draws each one in the geometry of its
 * spacer. Pieces and spacers are matched by index alone, so parts() must give the same number in
 * the same order for the life of the row. The mouse handlers share one pressed flag, which ends
 * either in a drag or in a click.
 */
#include "ui/reports/balance_sheet_row.h"

#include "ui/foundation/app_font.h"
#include "ui/foundation/glyph_text.h"
#include "ui/foundation/painted_label.h"
#include "ui/foundation/type_scale.h"
#include "ui/reports/balance_sheet_look.h"
#include "ui/reports/balance_sheet_row_list.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace torvane {

namespace {

// The sheet's boxes: the line's margins, its label side's spacing, the badge's padding (1px 6px)
// and corner, and the loading bar's size and corner.
constexpr QMargins kLineMargins(10, 6, 10, 6);
constexpr int kLabelSpacing = 6;
constexpr QMargins kBadgePadding(6, 1, 6, 1);
constexpr qreal kBadgeRadius = 4;
constexpr QSize kBarSize(80, 16);
constexpr qreal kBarRadius = 4;

QFont sized(QFont font, TypeScale::Size size)
{
    font.setPixelSize(TypeScale::pixels(size));
    return font;
}

QFont bolded(QFont font, bool bold)
{
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

QFont monospaced(QFont font)
{
    font.setFamilies(AppFont::families(QStringLiteral("monospace")));
    return font;
}

} // namespace

// One painted piece of the line. Pieces are built afresh for every measuring and every painting,
// so their fonts and colours follow the style in force and none are stored in the row.
struct BalanceSheetRow::Part
{
    enum class Kind { Text, Badge, Bar };
    Kind kind = Kind::Text;
    QString text;
    QFont font;
    QColor ink;
    QColor fill; // a badge's
    bool amount = false; // right-aligned at its own size, in the amount column
    int badgeIndent() const { return PaintedLabel::paddedIndent(font); }
    QSize size() const
    {
        if (kind == Kind::Bar)
            return kBarSize;
        if (kind != Kind::Badge)
            return PaintedLabel::textSize(font, text);
        return PaintedLabel::paddedSize(font, text, kBadgePadding);
    }
};

BalanceSheetRow::BalanceSheetRow(const Look &look, QWidget *parent)
    : QFrame(parent)
    , m_look(look)
{
    setObjectName("balanceSheetRow");
    setProperty("look", "bsRow");
    setProperty("subTotal", look.subTotal);
    setProperty("clickable", look.clickable);
    // Makes Qt repaint the frame when the pointer enters or leaves, which a hover tint from the
    // sheet depends on.
    setAttribute(Qt::WA_Hover);
    if (look.clickable)
        setCursor(Qt::PointingHandCursor);
    // The texts are only painted, so there is no child label for a screen reader to find; the
    // frame's own name has to say them, as "Cash, ₹1200.50". The amount is left out while it is
    // still loading.
    setAccessibleName(look.amount.isEmpty() || look.loading
            ? look.label
            : look.label + QStringLiteral(", ") + look.amount);

    // Places take no spacing of their layouts: the gaps are places of their own.
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(kLineMargins);
    line->setSpacing(0);
    auto *labelSide = new QHBoxLayout;
    labelSide->setSpacing(0);
    line->addLayout(labelSide, look.labelStretch);
    m_lineGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    line->addItem(m_lineGap);
    for (const Part &part : parts()) {
        auto *place = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        m_places.append(place);
        if (part.amount) {
            line->addItem(place);
            // Item 2 of the line is the amount's place, after the label side (0) and the gap (1).
            // This holds because parts() gives exactly one amount.
            line->setStretch(2, 1);
            continue;
        }
        // Every piece but the first on the label side gets a gap before it, so no space is left
        // over at either end.
        if (labelSide->count() > 0)
            labelSide->addSpacing(kLabelSpacing);
        labelSide->addItem(place);
    }
    // The name takes what the label side has over.
    labelSide->setStretch(labelSide->count() - 1, 1);
    // Must come last: it sizes the gap and all the places made above.
    placeParts();
}

const QWidget *BalanceSheetRow::lookContext() const
{
    // The sheet draws the line's own background transparent, so its palette tells nothing of
    // the look: the first widget above it with a background of its own does.
    const QWidget *widget = this;
    // The walk starts at the row itself and ends with null when no widget up to the window has an
    // opaque background.
    while (widget && widget->palette().color(QPalette::Window).alpha() < 255)
        widget = widget->parentWidget();
    return widget;
}

QColor BalanceSheetRow::amountColor() const
{
    return BalanceSheetLook::color(m_look.amountColor, lookContext());
}

QList<BalanceSheetRow::Part> BalanceSheetRow::parts() const
{
    const QFont base = font();
    const QWidget *context = lookContext();
    const auto ink = [context](AppTheme::Role role) { return AppTheme::color(role, context); };
    QList<Part> out;
    if (m_look.clickable)
        out.append({Part::Kind::Text, QStringLiteral("›"), bolded(base, true),
            ink(AppTheme::Role::ReportBlue)});
    if (!m_look.icon.isEmpty())
        out.append({Part::Kind::Text, m_look.icon, base,
            BalanceSheetLook::color(m_look.iconColor, context)});
    // The fill is chosen by role: a badge in the report red gets the red fill, and every other
    // badge hue gets the emerald one.
    if (!m_look.badge.isEmpty())
        out.append({Part::Kind::Badge, m_look.badge,
            bolded(sized(base, TypeScale::Size::Caption), true), ink(AppTheme::Role::OnFill),
            ink(m_look.badgeColor.role == AppTheme::Role::ReportRed
                    ? AppTheme::Role::RedFill
                    : AppTheme::Role::EmeraldFill)});
    // The label must stay the last piece before the amount, because the constructor gives the
    // spare width to the last place of the label side.
    out.append({Part::Kind::Text, m_look.label,
        bolded(sized(base, TypeScale::Size::Body), m_look.subTotal), ink(AppTheme::Role::Text)});
    Part amount {Part::Kind::Bar};
    if (!m_look.loading)
        amount = {Part::Kind::Text, m_look.amount, bolded(monospaced(base), m_look.subTotal),
            amountColor()};
    // Set after the assignment above, which replaces the whole piece and would clear the flag.
    amount.amount = true;
    out.append(amount);
    return out;
}

void BalanceSheetRow::placeParts()
{
    // The gap the line's layout would leave between its label side and its amount.
    m_lineGap->changeSize(PaintedLabel::layoutSpacing(this, Qt::Horizontal), 0, QSizePolicy::Fixed,
        QSizePolicy::Minimum);
    // Gathered in the order of parts(), which is also the order of m_places.
    QList<QSize> sizes;
    for (const Part &part : parts())
        sizes.append(part.size());
    PaintedLabel::fit(this, m_places, sizes);
}

void BalanceSheetRow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The pieces are measured with fonts derived from the frame's own, so a new font or style
    // makes the kept places too small or too large.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

void BalanceSheetRow::paintEvent(QPaintEvent *event)
{
    // The frame is drawn first, so that the pieces land on top of it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<Part> all = parts();
    for (int i = 0; i < all.size(); ++i) {
        const Part &part = all.at(i);
        QRect room = m_places.at(i)->geometry();
        // The amount's place is stretched to the width of its column, so the piece is set at the
        // right end at its own size: an 80 pixel bar in a 200 pixel place starts 120 pixels in. In
        // a right-to-left layout alignedRect() mirrors this.
        if (part.amount)
            room = QStyle::alignedRect(
                layoutDirection(), Qt::AlignRight | Qt::AlignVCenter, part.size(), room);
        if (part.kind == Part::Kind::Bar) {
            QLinearGradient sweep(room.topLeft(), room.topRight());
            const QColor edge = AppTheme::color(AppTheme::Role::Border, lookContext());
            sweep.setColorAt(0, edge);
            sweep.setColorAt(0.5, AppTheme::color(AppTheme::Role::Neutral, lookContext()));
            sweep.setColorAt(1, edge);
            painter.setPen(Qt::NoPen);
            painter.setBrush(sweep);
            painter.drawRoundedRect(room, kBarRadius, kBarRadius);
            continue;
        }
        // The fill covers the whole place, padding included; the text then gets what is left
        // inside the padding.
        if (part.kind == Part::Kind::Badge) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(part.fill);
            painter.drawRoundedRect(room, kBadgeRadius, kBadgeRadius);
            room = room.marginsRemoved(kBadgePadding);
        }
        const int flags = QStyle::visualAlignment(layoutDirection(),
            part.amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // visualAlignment() has already swapped left and right for a right-to-left layout, so the
        // indent is taken off the side on which the text begins.
        if (part.kind == Part::Kind::Badge)
            (flags & Qt::AlignLeft ? room.setLeft(room.left() + part.badgeIndent())
                                   : room.setRight(room.right() - part.badgeIndent()));
        painter.setFont(part.font);
        painter.setPen(part.ink);
        // The ink is passed on twice: as the painter's pen, which the drawText() call below uses,
        // and as the WindowText colour of the palette given to GlyphText.
        QPalette palette;
        palette.setColor(QPalette::WindowText, part.ink);
        GlyphText::draw(&painter, room, flags, palette, isEnabled(), part.text,
            QPalette::WindowText,
            [&](QPainter *onto, const QRect &at) { onto->drawText(at, flags, part.text); });
    }
}

void BalanceSheetRow::mousePressEvent(QMouseEvent *event)
{
    // Only the left button arms the row; pressing another button while it is held disarms it
    // again.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void BalanceSheetRow::mouseMoveEvent(QMouseEvent *event)
{
    // A row without a drag position, still at -1, never starts a drag. The distance is the sum of
    // both directions, so with a threshold of 10 a move of 6 across and 5 down is enough.
    if (!m_pressed || m_position < 0
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
            < QApplication::startDragDistance())
        return QFrame::mouseMoveEvent(event);
    // Cleared before the drag runs, so the same press can neither start another drag nor count as
    // a click.
    m_pressed = false;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(dragMimeType), QByteArray::number(m_position));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    // exec() runs an event loop of its own until the drag ends, and the list only notes the drop
    // during that time. The move is reported afterwards, so a receiver that rebuilds the rows does
    // not do it in the middle of this row's drag. Use no member of the row after commitDrop().
    drag->exec(Qt::MoveAction);
    if (auto *list = qobject_cast<BalanceSheetRowList *>(parentWidget()))
        list->commitDrop();
}

void BalanceSheetRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before the flag is cleared. Letting go outside the row cancels the click.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (tapped && m_look.clickable)
        emit clicked();
}

} // namespace torvane
