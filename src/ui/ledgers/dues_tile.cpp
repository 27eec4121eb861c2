/*
 * Paints an account's line by hand and leaves the rest of the tile to a layout. A spacer in the
 * top row reserves the room: lineSize() works out its size from the texts and fonts, and
 * paintEvent() draws inside the spacer's geometry. The two use the same paddings, gap and fonts,
 * so a change to one has to be made in the other as well. changeEvent() measures again when the
 * font or the style changes.
 */
#include "ui/ledgers/dues_tile.h"

#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The sheet's boxes of the avatar (padding 4px 9px, a 2px ring) and of the overdue badge
// (padding 2px 8px).
constexpr int kAvatarPadX = 11;
// The ring's 2px are counted in with the padding, 4 + 2 here and 9 + 2 = 11 above, so text plus
// twice this value is the outer size of the avatar.
constexpr int kAvatarPadY = 6;
constexpr int kAvatarRadius = 14;
constexpr int kBadgePadX = 8;
constexpr int kBadgePadY = 2;
constexpr int kBadgeRadius = 8;

QFont sized(QFont font, TypeScale::Size size, int weight)
{
    font.setPixelSize(TypeScale::pixels(size));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QFont weighted(QFont font, int weight)
{
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Leaves its pen and brush set on the painter. Text drawn next takes this pen, so a caller that
// wants another colour has to set it first.
void roundedBox(
    QPainter &painter, const QRectF &box, qreal radius, const QPen &pen, const QBrush &fill)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawPath(path);
}

} // namespace

// The fonts of the line with their metrics, all derived from the widget's current font. The fonts
// have to be declared before the metrics: members are initialized in order of declaration, and
// each metrics object is built from a finished font.
struct DuesTile::Fonts
{
    QFont base, strong, caption, heading, avatar;
    QFontMetrics baseMetrics, strongMetrics, captionMetrics, headingMetrics, avatarMetrics;

    explicit Fonts(const QFont &font)
        : base(font)
        , strong(weighted(font, 600))
        , caption(sized(font, TypeScale::Size::Caption, font.weight()))
        , heading(sized(font, TypeScale::Size::Subtitle, QFont::Bold))
        , avatar(weighted(font, QFont::Bold))
        , baseMetrics(base)
        , strongMetrics(strong)
        , captionMetrics(caption)
        , headingMetrics(heading)
        , avatarMetrics(avatar)
    { }
};

DuesTile::DuesTile(const Texts &texts, QWidget *parent)
    : QFrame(parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("duesTile"));
    setProperty("accountName", texts.name);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "duesTile");
    setProperty("overdue", !texts.overdue.isEmpty());
    QStringList spoken;
    // Empty texts are skipped, so a tile without an overdue badge is not read out with a doubled
    // comma.
    for (const QString &text : {texts.name, texts.source, texts.overdue, texts.amount, texts.due})
        if (!text.isEmpty())
            spoken << text;
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    m_column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // Starts at zero and gets its real size at the end of the constructor. MinimumExpanding makes
    // that size the least width while letting the line take the space left beside the button.
    m_line = new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    top->addItem(m_line);
    m_expand = new QToolButton(this);
    m_expand->setObjectName(QStringLiteral("duesExpand"));
    m_expand->setText(QStringLiteral("▾"));
    m_expand->setToolTip(QStringLiteral("Details"));
    m_expand->setAccessibleName(QStringLiteral("Details of ") + texts.name);
    // The tile itself does nothing on a toggle; whoever uses expandButton() connects it and puts
    // the details into column().
    m_expand->setCheckable(true);
    top->addWidget(m_expand);
    m_column->addLayout(top);
    const QSize size = lineSize();
    m_line->changeSize(
        size.width(), size.height(), QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

DuesTile::Fonts DuesTile::fonts() const
{
    return Fonts(font());
}

// Adds up the line from left to right. With an initial 10 wide, a gap of 6, a name of 120 over a
// source of 80, an amount of 60 and a due text of 50, that is 32 + 6 + 120 + 6 + 60 + 6 + 50 =
// 280. A badge text of 70 adds 70 + 16 + 6 = 92. The height is that of the tallest part. Needs
// m_column to exist, as it reads the spacing.
QSize DuesTile::lineSize() const
{
    const Fonts f = fonts();
    // A layout may report a spacing of 0 or less, and 6 then stands in. paintEvent() has the same
    // rule and must keep it.
    const int gap = m_column->spacing() > 0 ? m_column->spacing() : 6;
    const QString initial = m_texts.name.left(1).toUpper();
    int width = f.avatarMetrics.horizontalAdvance(initial) + 2 * kAvatarPadX + gap
        + std::max(f.strongMetrics.horizontalAdvance(m_texts.name),
            f.captionMetrics.horizontalAdvance(m_texts.source))
        + gap + f.headingMetrics.horizontalAdvance(m_texts.amount) + gap
        + f.baseMetrics.horizontalAdvance(m_texts.due);
    if (!m_texts.overdue.isEmpty())
        width += f.baseMetrics.horizontalAdvance(m_texts.overdue) + 2 * kBadgePadX + gap;
    const int height = std::max({f.avatarMetrics.height() + 2 * kAvatarPadY,
        f.strongMetrics.height() + gap + f.captionMetrics.height(), f.headingMetrics.height(),
        f.baseMetrics.height() + 2 * kBadgePadY});
    return {width, height};
}

void DuesTile::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    const QSize size = lineSize();
    // Nothing to do when the new font or style measures the same; this spares a fresh layout of
    // the tile.
    if (m_line->sizeHint() == size)
        return;
    m_line->changeSize(
        size.width(), size.height(), QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // A spacer already in a layout does not take effect at its new size until the layout is
    // invalidated.
    m_column->invalidate();
}

void DuesTile::paintEvent(QPaintEvent *event)
{
    // The frame is drawn first, and has finished with its own painter before the one below is
    // opened on the same widget.
    QFrame::paintEvent(event);
    const Fonts f = fonts();
    const QRect line = m_line->geometry();
    const int gap = m_column->spacing() > 0 ? m_column->spacing() : 6;
    const int middle = line.center().y();
    const auto color = [this](AppTheme::Role role) { return AppTheme::color(role, this); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QString initial = m_texts.name.left(1).toUpper();
    const QSize avatarSize(f.avatarMetrics.horizontalAdvance(initial) + 2 * kAvatarPadX,
        f.avatarMetrics.height() + 2 * kAvatarPadY);
    const QRect avatar(QPoint(line.left(), middle - avatarSize.height() / 2), avatarSize);
    // A pen 2 wide reaches 1 pixel to either side of its path, so the box is drawn in by 1 to keep
    // the ring inside the avatar.
    roundedBox(painter, QRectF(avatar).adjusted(1, 1, -1, -1), kAvatarRadius,
        QPen(color(m_texts.tone), 2), Qt::NoBrush);
    // The pen is still the one of the ring, so the initial comes out in the same tone.
    painter.setFont(f.avatar);
    painter.drawText(avatar, Qt::AlignCenter, initial);

    // From the right: the due date, the amount, then the badge.
    int right = line.right() + 1;
    // Cuts a box off the right end and moves `right` past it and one gap. With `right` at 280, a
    // width of 50 and a gap of 6, the box starts at 230 and `right` becomes 224. The order of the
    // calls therefore decides the order on screen.
    const auto placeRight = [&](int width) {
        const QRect box(right - width, line.top(), width, line.height());
        right -= width + gap;
        return box;
    };
    painter.setFont(f.base);
    painter.setPen(
        color(m_texts.overdue.isEmpty() ? AppTheme::Role::MutedText : AppTheme::Role::Negative));
    painter.drawText(placeRight(f.baseMetrics.horizontalAdvance(m_texts.due)),
        Qt::AlignRight | Qt::AlignVCenter, m_texts.due);
    painter.setFont(f.heading);
    painter.setPen(color(AppTheme::Role::Text));
    painter.drawText(placeRight(f.headingMetrics.horizontalAdvance(m_texts.amount)),
        Qt::AlignRight | Qt::AlignVCenter, m_texts.amount);
    if (!m_texts.overdue.isEmpty()) {
        const QRect slot
            = placeRight(f.baseMetrics.horizontalAdvance(m_texts.overdue) + 2 * kBadgePadX);
        const int height = f.baseMetrics.height() + 2 * kBadgePadY;
        const QRect badge(slot.left(), middle - height / 2, slot.width(), height);
        roundedBox(painter, badge, kBadgeRadius, Qt::NoPen, color(AppTheme::Role::NegativeFill));
        painter.setFont(f.base);
        // roundedBox() has left the painter without a pen, and the text would not show without
        // this.
        painter.setPen(color(AppTheme::Role::OnFill));
        painter.drawText(badge, Qt::AlignCenter, m_texts.overdue);
    }

    const int left = avatar.right() + 1 + gap;
    // Adds back the gap that the last placeRight() took, so the name may reach the left edge of
    // that box. In the 280 wide example `right` ends at 158 and `left` is 38, which gives 126.
    // When the line is squeezed, the width stops at 0 and the texts are elided instead of running
    // into the amount.
    const int width = std::max(0, right + gap - left);
    const int block = f.strongMetrics.height() + gap + f.captionMetrics.height();
    // Centres the name, the gap and the source as one block on the line's middle.
    const int top = middle - block / 2;
    painter.setFont(f.strong);
    painter.setPen(color(AppTheme::Role::Text));
    painter.drawText(QRect(left, top, width, f.strongMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        f.strongMetrics.elidedText(m_texts.name, Qt::ElideRight, width));
    painter.setFont(f.caption);
    painter.setPen(color(AppTheme::Role::MutedText));
    painter.drawText(
        QRect(left, top + f.strongMetrics.height() + gap, width, f.captionMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        f.captionMetrics.elidedText(m_texts.source, Qt::ElideRight, width));
}

} // namespace torvane
