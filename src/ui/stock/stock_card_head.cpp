/*
 * Paints a card's head without child labels. The constructor stores the texts and builds a layout
 * of empty spacers, placeParts gives those spacers the sizes the texts need, and paintEvent draws
 * each part in the rectangle the layout has worked out for its spacer. Measuring and painting
 * share the same font functions and chip padding, and must go on doing so for the texts to fit
 * their places. A change of font or style runs placeParts again.
 */
#include "ui/stock/stock_card_head.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/painted_label.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <tuple>

namespace torvane {

namespace {

// The sheet's rank badge and chips: the badge's side and corner, the chips' padding (2px 8px)
// and corner.
constexpr QSize kHeadBadgeSize(40, 40);
constexpr qreal kHeadCorner = 8;
constexpr QMargins kHeadChipPadding(8, 2, 8, 2);

// These are indexes into m_places, so their order must match the order in which the constructor
// fills that list.
enum HeadPlace { HeadBadge, HeadName, HeadCategory, HeadStatus };

// A place starts with no size; placeParts sets its real size and policies later.
QSpacerItem *headPlace(QSizePolicy::Policy policy = QSizePolicy::Minimum)
{
    return new QSpacerItem(0, 0, policy, policy);
}

} // namespace

StockCardHead::StockCardHead(int rank, const QString &name, const QString &category,
    const QString &status, AppTheme::Role hue, QWidget *parent)
    : QWidget(parent)
    , m_rank(QStringLiteral("#%1").arg(rank))
    , m_name(name)
    , m_category(category)
    , m_status(status)
    , m_hue(hue)
{
    // Painted text is invisible to assistive tools, so the whole head is spelled out here. The
    // four texts go into a single arg call, which leaves a percent sign and digit inside a product
    // name untouched.
    setAccessibleName(QStringLiteral("%1 %2, %3, %4").arg(m_rank, name, category, status));
    m_places = {headPlace(QSizePolicy::Fixed), headPlace(), headPlace(), headPlace()};
    // Gap 0 lies between badge and titles, gap 1 between name and chips, gap 2 between the two
    // chips.
    m_gaps = {headPlace(QSizePolicy::Fixed), headPlace(QSizePolicy::Fixed),
        headPlace(QSizePolicy::Fixed)};
    // As the labels' rows were laid: the badge beside a column of the name over the chips, the
    // chips kept to their size by a stretch. Places take no spacing: the gaps are places too.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The layout takes ownership of each item added to it. The two lists only point at the items
    // and must not delete them.
    row->addItem(m_places.at(HeadBadge));
    row->addItem(m_gaps.at(0));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addItem(m_places.at(HeadName));
    titles->addItem(m_gaps.at(1));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(0);
    chips->addItem(m_places.at(HeadCategory));
    chips->addItem(m_gaps.at(2));
    chips->addItem(m_places.at(HeadStatus));
    chips->addStretch(1);
    titles->addLayout(chips);
    row->addLayout(titles, 1);
    // Comes last because it reads both lists by index, and the head has no size until it has run.
    placeParts();
}

// Starts from the widget's own font, so family and other traits follow a font change while size
// and weight stay fixed by the type scale.
QFont StockCardHead::nameFont() const
{
    QFont bold = font();
    bold.setPixelSize(TypeScale::pixels(TypeScale::Size::Subtitle));
    bold.setWeight(QFont::Bold);
    return bold;
}

QFont StockCardHead::chipFont() const
{
    QFont chip = font();
    chip.setPixelSize(TypeScale::pixels(TypeScale::Size::Small));
    chip.setWeight(QFont::DemiBold);
    return chip;
}

void StockCardHead::placeParts()
{
    if (m_places.isEmpty()) // restyled before its places are made
        return;
    // The labels' rows took the spacing of the card's column, or the style's between labels.
    const int shared = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    // A negative metric means the style has no single spacing to offer, and the gap is then asked
    // for by direction. Zero is a real answer and is kept.
    const auto gap = [&](Qt::Orientation orientation) {
        return shared >= 0 ? shared : PaintedLabel::layoutSpacing(this, orientation);
    };
    // Each gap has a size in one direction only. The other stays 0, so a gap between chips never
    // makes their row taller.
    m_gaps.at(0)->changeSize(gap(Qt::Horizontal), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_gaps.at(1)->changeSize(0, gap(Qt::Vertical), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_gaps.at(2)->changeSize(gap(Qt::Horizontal), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_places.at(HeadBadge)->changeSize(
        kHeadBadgeSize.width(), kHeadBadgeSize.height(), QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The two lists are matched by position: name, category, status.
    PaintedLabel::fit(this,
        {m_places.at(HeadName), m_places.at(HeadCategory), m_places.at(HeadStatus)},
        {PaintedLabel::textSize(nameFont(), m_name),
            PaintedLabel::paddedSize(chipFont(), m_category, kHeadChipPadding),
            PaintedLabel::paddedSize(chipFont(), m_status, kHeadChipPadding)});
}

void StockCardHead::changeEvent(QEvent *event)
{
    // The base class handles the event first; the parts are then measured again.
    QWidget::changeEvent(event);
    // Sizes depend on font and style alone. Colours are looked up at each paint, so they need no
    // new layout.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

void StockCardHead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::isDark(window());
    // A fixed-size label is centred in the room its row gives it.
    const QRect badge = QStyle::alignedRect(
        layoutDirection(), Qt::AlignCenter, kHeadBadgeSize, m_places.at(HeadBadge)->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(m_hue, dark));
    painter.drawRoundedRect(badge, kHeadCorner, kHeadCorner);
    // The rank keeps the widget's own text size and changes only the weight, unlike the name.
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // The colour for text on the hue is asked for as a style sheet token, and QColor parses the
    // text that comes back.
    const QColor onFill(
        AppStyleSheet::fill(QStringLiteral("${on:%1}").arg(AppTheme::name(m_hue)), dark));
    PaintedLabel::draw(&painter, this, badge, bold, onFill, m_rank, Qt::AlignCenter);
    PaintedLabel::draw(&painter, this, m_places.at(HeadName)->geometry(), nameFont(),
        AppTheme::color(AppTheme::Role::Text, dark), m_name);
    // The category chip is always muted, while the status chip repeats the badge's hue.
    for (const auto &[place, text, hue] :
        {std::tuple {HeadCategory, m_category, AppTheme::Role::MutedText},
            std::tuple {HeadStatus, m_status, m_hue}}) {
        PaintedLabel::drawChip(&painter, this, m_places.at(place)->geometry(), chipFont(), text,
            hue, kHeadCorner, kHeadChipPadding);
    }
}

} // namespace torvane
