/*
 * Draws a gallery card as a checkable button holding a picture and one transparent text layer. The
 * layout contains spacer items where labels would stand; parts() describes the texts, placeParts()
 * sizes the spacers to them, and paintTexts() draws each text in its spacer's rectangle. The link
 * between the two is position alone, so the spacers must be created in the order parts() returns.
 * A change of font or style measures the places again, and a resize stretches the layer over the
 * card.
 */
#include "ui/documents/template_card.h"

#include "ui/documents/template_preview.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/painted_label.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

// The sheet's boxes: the card's margins, the badge's padding (1px 6px) and corner, and the
// widest the description runs.
constexpr int kTemplateCardMargin = 8;
// Used three times for the badge: to measure it, to inset its text and, through the measured size,
// to reserve its place.
constexpr QMargins kProBadgePadding(6, 1, 6, 1);
constexpr qreal kProBadgeRadius = 6;
constexpr int kTemplateDescriptionWidth = 400;

// A weight of zero or less keeps the weight the font already has.
QFont templateTextFont(QFont font, TypeScale::Size size, int weight = -1)
{
    font.setPixelSize(TypeScale::pixels(size));
    if (weight > 0)
        font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

// The card's texts, above its picture: the picture reaches under the title when the card is
// held to its least height, and the title was drawn over it.
class TemplateCard::TextLayer : public QWidget
{
public:
    explicit TextLayer(TemplateCard *card)
        : QWidget(card)
        , m_card(card)
    {
        // The layer covers the whole card, so without this it would take the clicks and hover
        // meant for the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_card->paintTexts(painter);
    }

private:
    TemplateCard *m_card;
};

// One text with all that is needed to measure and paint it; parts() makes these anew on each call,
// so they follow the card's current font.
struct TemplateCard::Part
{
    QString text;
    QFont font;
    AppTheme::Role ink = AppTheme::Role::Text;
    bool badge = false; // on a warning fill, set in by its padding
    // The default is Qt's largest widget size, which in effect means no limit.
    int widest = QWIDGETSIZE_MAX;

    // Only the width is capped: a description measuring 460 wide reserves 400 and keeps its
    // height.
    QSize size() const
    {
        QSize own = badge ? PaintedLabel::paddedSize(font, text, kProBadgePadding)
                          : PaintedLabel::textSize(font, text);
        own.setWidth(std::min(own.width(), widest));
        return own;
    }
};

TemplateCard::TemplateCard(
    const TemplateRecord &record, const QColor &accent, const Row &sampleSale, QWidget *parent)
    : QPushButton(parent)
    , m_record(record)
    , m_preview(new TemplatePreview(record.preview, accent, sampleSale))
    , m_texts(new TextLayer(this))
{
    setObjectName("templateCard");
    setProperty("templateTitle", record.title);
    setAccessibleName(record.title);
    // Leaves out what stands before the description: badge, rating and title on a premium card,
    // rating and title on others. The title is already the accessible name.
    setAccessibleDescription(texts().mid(record.premium ? 3 : 2).join(u'\n'));
    setCheckable(true);
    setMinimumHeight(240);
    setProperty("look", "templateCard");
    AppStyleSheet::lendColor(this, accent);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Places take no spacing of their layouts: the gaps are places of their own.
    const auto gap = [this] {
        m_gaps.append(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        return m_gaps.last();
    };
    // Each call appends the next place, so the calls below must come in the order of parts():
    // badge if premium, rating, title, description, counts.
    const auto place = [this] {
        m_places.append(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
        return m_places.last();
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        kTemplateCardMargin, kTemplateCardMargin, kTemplateCardMargin, kTemplateCardMargin);
    column->setSpacing(0);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(0);
    // The stretch takes the free width and pushes badge and rating to the right edge.
    badges->addStretch(1);
    if (record.premium) {
        badges->addItem(place());
        m_badgeGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        badges->addItem(m_badgeGap);
    }
    badges->addItem(place());
    column->addLayout(badges);
    column->addItem(gap());
    // The only stretching row, so spare height goes to the picture. Adding it here also makes it a
    // child of the card, stacked above the text layer made earlier, which is why resizeEvent()
    // raises that layer.
    column->addWidget(m_preview, 1);
    for (int i = 0; i < 3; ++i) {
        column->addItem(gap());
        column->addItem(place());
    }
    // Must follow the creation of the spacers, which have had no size until now.
    placeParts();
}

// A premium card gives five texts, others four. For 4.8, 1250 prints and 890 shares the rating
// reads "★ 4.8" and the counts "🖨 1250   ⤴ 890".
QStringList TemplateCard::texts() const
{
    QStringList out;
    if (m_record.premium)
        out << QStringLiteral("PRO");
    out << QStringLiteral("★ %1").arg(m_record.rating) << m_record.title << m_record.description
        << QStringLiteral("🖨 %1   ⤴ %2").arg(m_record.printCount).arg(m_record.shareCount);
    return out;
}

// Walks texts() with a running index, so the optional badge shifts the rest by one without
// separate cases. The number and order of parts must equal those of m_places, since paintTexts()
// indexes both with the same number.
QList<TemplateCard::Part> TemplateCard::parts() const
{
    using Size = TypeScale::Size;
    const QFont base = font();
    const QStringList all = texts();
    QList<Part> out;
    int i = 0;
    if (m_record.premium)
        out.append({all.at(i++), templateTextFont(base, Size::Caption, QFont::Bold),
            AppTheme::Role::OnNotice, true});
    out.append({all.at(i++), templateTextFont(base, Size::Caption)});
    out.append({all.at(i++), templateTextFont(base, Size::Body, 600)});
    out.append({all.at(i++), templateTextFont(base, Size::Caption), AppTheme::Role::MutedText,
        false, kTemplateDescriptionWidth});
    out.append({all.at(i++), templateTextFont(base, Size::Caption), AppTheme::Role::MutedText});
    return out;
}

// Called at the end of the constructor and again from changeEvent(), as both the text sizes and
// the style's spacing can change.
void TemplateCard::placeParts()
{
    if (m_gaps.isEmpty()) // restyled before its places are made
        return;
    // The gaps the card's layouts would leave between their labels.
    const int down = PaintedLabel::layoutSpacing(this, Qt::Vertical);
    for (QSpacerItem *gap : std::as_const(m_gaps))
        gap->changeSize(0, down, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (m_badgeGap)
        m_badgeGap->changeSize(PaintedLabel::layoutSpacing(this, Qt::Horizontal), 0,
            QSizePolicy::Fixed, QSizePolicy::Minimum);
    QList<QSize> sizes;
    for (const Part &part : parts())
        sizes.append(part.size());
    PaintedLabel::fit(this, m_places, sizes);
}

// The base class goes first; then the places are measured again, since the spacers hold fixed
// numbers that would otherwise still fit the old font or style.
void TemplateCard::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

// The layer belongs to no layout, so it is given the card's size by hand and put back above the
// picture.
void TemplateCard::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    m_texts->setGeometry(rect());
    m_texts->raise();
}

// The layer fills the card from its top left corner, so the spacers' rectangles, which are in card
// coordinates, can be used on the layer's painter unchanged.
void TemplateCard::paintTexts(QPainter &painter) const
{
    const QList<Part> all = parts();
    for (int i = 0; i < all.size(); ++i) {
        const Part &part = all.at(i);
        QRect room = m_places.at(i)->geometry();
        // The layout may make a place wider than was asked: a description in a 520 wide place is
        // still painted within 400.
        room.setWidth(std::min(room.width(), part.widest));
        if (part.badge) {
            // Saved and restored so that the missing pen and the fill brush do not carry over to
            // the text.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppTheme::color(AppTheme::Role::WarningFill, window()));
            painter.drawRoundedRect(room, kProBadgeRadius, kProBadgeRadius);
            painter.restore();
            // Mirrors the measuring in Part::size(): a 40 x 18 badge leaves 28 x 16 inside its
            // padding, and the text then starts further in by the label's indent.
            room = room.marginsRemoved(kProBadgePadding);
            room.setLeft(room.left() + PaintedLabel::paddedIndent(part.font));
        }
        // The ink goes in through a copy of the palette because drawItemText() takes its pen from
        // the palette role it is given, not from the painter.
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, AppTheme::color(part.ink, window()));
        painter.setFont(part.font);
        style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs,
            palette, isEnabled(), part.text, QPalette::WindowText);
    }
}

} // namespace torvane
