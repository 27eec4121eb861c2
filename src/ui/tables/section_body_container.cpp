/*
 * Draws a section's icon and title itself instead of through child labels, above the given child
 * widgets. Two spacer items in the header row hold the places of these parts: placeParts()
 * measures icon and title and sizes the items, the layout positions them, and paintEvent() draws
 * into their geometry. Measuring and painting have to use the same font and icon size, so
 * changeEvent() measures again after a font or style change.
 */
#include "ui/tables/section_body_container.h"
#include "ui/foundation/glyph_text.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kSectionIconSize = 20;

// The place of a painted part: the layouts space it as they would the label it stands for (a
// plain spacer is left out of their spacing).
class SectionLabelPlace : public QSpacerItem
{
public:
    SectionLabelPlace()
        : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum)
    { }
    // QSpacerItem answers true here, and the box layout would then skip it when spacing the row.
    bool isEmpty() const override { return false; }
    QSizePolicy::ControlTypes controlTypes() const override { return QSizePolicy::Label; }
};

} // namespace

SectionBodyContainer::SectionBodyContainer(const QString &title, const QIcon &icon,
    const QList<QWidget *> &children, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_icon(icon)
    , m_header(new QHBoxLayout)
    , m_iconPlace(new SectionLabelPlace)
    , m_titlePlace(new SectionLabelPlace)
{
    setObjectName("sectionBodyContainer");
    // Without this attribute a QWidget subclass shows no style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "sectionBody");
    // No label carries the title, so assistive tools get it from here.
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    m_header->addItem(m_iconPlace);
    m_header->addItem(m_titlePlace);
    // Index 1 is the title's place: it takes the spare width and pushes `trailing` to the far end.
    m_header->setStretch(1, 1);
    if (trailing)
        m_header->addWidget(trailing);
    // A switch beside the title says what it switches.
    if (auto *button = qobject_cast<QAbstractButton *>(trailing);
        button && button->text().isEmpty() && button->accessibleName().isEmpty())
        button->setAccessibleName(title);
    column->addLayout(m_header);
    for (QWidget *child : children)
        column->addWidget(child);
    placeParts();
}

QFont SectionBodyContainer::titleFont() const
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    return bold;
}

void SectionBodyContainer::placeParts()
{
    // An icon label is the size of its picture, which may be smaller than asked for.
    const QPixmap picture = m_icon.pixmap(kSectionIconSize, kSectionIconSize);
    // The pixmap counts device pixels, the layout logical ones: 40 by 40 at a ratio of 2 needs a
    // place of 20 by 20. A null icon gives 0 by 0.
    const QSize icon = picture.size() / picture.devicePixelRatio();
    m_iconPlace->changeSize(icon.width(), icon.height(), QSizePolicy::Minimum);
    // The room a plain label of the title would ask for.
    const QSize title
        = QFontMetrics(titleFont())
              .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, m_title)
              .size();
    m_titlePlace->changeSize(title.width(), title.height(), QSizePolicy::Minimum);
    // changeSize() alone does not reach a layout that already holds the item.
    m_header->invalidate();
}

void SectionBodyContainer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

void SectionBodyContainer::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (!m_icon.isNull()) {
        QPixmap picture = m_icon.pixmap(kSectionIconSize, kSectionIconSize);
        if (!isEnabled())
            picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        style()->drawItemPixmap(&painter, m_iconPlace->geometry(),
            QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter), picture);
    }
    // The title follows the direction of its own text, the icon that of the widget's layout: a
    // Hebrew title in a left-to-right window sits at the right end of its place.
    const bool leftToRight = !m_title.isRightToLeft();
    const int flags = int(QStyle::visualAlignment(leftToRight ? Qt::LeftToRight : Qt::RightToLeft,
                          Qt::AlignLeft | Qt::AlignVCenter))
        | Qt::TextExpandTabs | (leftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    painter.setFont(titleFont());
    GlyphText::drawItemText(
        &painter, this, m_titlePlace->geometry(), flags, m_title, QPalette::WindowText);
}

} // namespace torvane
