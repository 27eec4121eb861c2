/*
 * Makes ordinary Qt widgets and marks them with dynamic properties such as look, hue, radius and
 * fill, leaving colours and shapes to the style rules that match on them. The property names and
 * values are therefore a contract with those rules, and changing one here alone loses the styling.
 * The more specific makers build on the general ones: tinted cards on card(), and headings, dimmed
 * text and table cells on label(). The widgets come back without a parent, so the caller has to
 * put them in a layout or delete them.
 */
#include "ui/housekeeping/software_info_style.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace torvane {

namespace {

// Calls a function when any mouse button is released on the watched widget. It is a child of that
// widget, so it needs no other owner and goes away together with it.
class TapFilter : public QObject
{
public:
    TapFilter(QWidget *widget, std::function<void()> tap)
        : QObject(widget)
        , m_tap(std::move(tap))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_tap();
        // Lets the event continue to the widget, so its own handling of the mouse is unchanged.
        return false;
    }

private:
    std::function<void()> m_tap;
};

QLabel *infoWeighted(QLabel *label, TypeScale::Size size, int weight)
{
    label->setProperty("textSize", TypeScale::name(size));
    // The ordinary weight sets no property, so rules that match on textWeight apply just to the
    // other weights.
    if (weight != 400)
        label->setProperty("textWeight", QString::number(weight));
    return label;
}

} // namespace

void SoftwareInfoStyle::setPageLook(QWidget *page, bool dark)
{
    AppStyleSheet::setPageLook(page, dark);
}

void SoftwareInfoStyle::onTap(QWidget *widget, std::function<void()> tap)
{
    // Each call adds one more filter: calling this twice on a widget runs both functions on a
    // release.
    new TapFilter(widget, std::move(tap));
}

QFrame *SoftwareInfoStyle::card(const QString &objectName, int radius, const char *fill)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", "infoCard");
    card->setProperty("radius", radius);
    // Without a fill the property stays unset rather than empty, which is also how tintedCard()
    // makes its cards.
    if (fill)
        card->setProperty("infoFill", fill);
    return card;
}

QFrame *SoftwareInfoStyle::tintedCard(const QString &objectName, int radius, AppTheme::Role hue)
{
    QFrame *tinted = card(objectName, radius);
    tinted->setProperty("hue", AppTheme::name(hue));
    return tinted;
}

QPushButton *SoftwareInfoStyle::cardButton(const QString &objectName, int radius)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "infoCardButton");
    button->setProperty("radius", radius);
    return button;
}

QPushButton *SoftwareInfoStyle::cardButton(
    const QString &objectName, int radius, AppTheme::Role edge)
{
    QPushButton *button = cardButton(objectName, radius);
    button->setProperty("hue", AppTheme::name(edge));
    return button;
}

QFrame *SoftwareInfoStyle::tableRow(const QString &objectName, int index)
{
    auto *row = new QFrame;
    row->setObjectName(objectName);
    row->setProperty("look", "infoRow");
    row->setProperty("odd", index % 2 == 1);
    return row;
}

QLabel *SoftwareInfoStyle::tableHeader(const QString &text)
{
    return label(text, TypeScale::Size::Body, 600);
}

QLabel *SoftwareInfoStyle::tableCell(
    const QString &text, AppTheme::Role ink, const QString &objectName)
{
    QLabel *cell = label(text, TypeScale::Size::Body, 500, ink, objectName);
    // label() switches wrapping on, so cells have to switch it off again to stay on one line.
    cell->setWordWrap(false);
    return cell;
}

QLabel *SoftwareInfoStyle::label(const QString &text, TypeScale::Size size, int weight,
    AppTheme::Role ink, const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Mouse events fall through to whatever lies beneath. Labels inside a cardButton() or a row
    // watched by onTap() depend on this, or a press on the text would not count as one on the
    // button or row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setProperty("look", "infoText");
    label->setProperty("hue", AppTheme::name(ink));
    return infoWeighted(label, size, weight);
}

QLabel *SoftwareInfoStyle::dimLabel(
    const QString &text, TypeScale::Size size, int weight, const QString &objectName)
{
    QLabel *dim = label(text, size, weight, AppTheme::Role::OnFill, objectName);
    dim->setProperty("dim", true);
    return dim;
}

QLabel *SoftwareInfoStyle::heading(const QString &text, TypeScale::Size size)
{
    return label(text, size, 700);
}

QWidget *SoftwareInfoStyle::twoToneTitle(
    const QString &first, const QString &second, AppTheme::Role accent)
{
    auto *title = new QWidget;
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    // The gap between the words is the space appended to the first one, as the row's own spacing
    // is 0.
    for (QLabel *word : {label(first + u' ', TypeScale::Size::Glyph, 800),
             label(second, TypeScale::Size::Glyph, 800, accent)}) {
        word->setWordWrap(false);
        row->addWidget(word);
    }
    row->addStretch(1);
    return title;
}

// Glyph size and corner radius both follow from the side: 56 gives Display and a radius of 14, 40
// gives Headline and 10, and 36 gives Title and 9.
QLabel *SoftwareInfoStyle::tile(const QString &glyph, AppTheme::Role role, int size)
{
    // The glyph about half the tile's side.
    const TypeScale::Size glyphSize = size >= 56 ? TypeScale::Size::Display
        : size >= 40                             ? TypeScale::Size::Headline
                                                 : TypeScale::Size::Title;
    auto *tile = new GlyphLabel(glyph);
    tile->setAlignment(Qt::AlignCenter);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    tile->setFixedSize(size, size);
    tile->setProperty("look", "infoTile");
    tile->setProperty("hue", AppTheme::name(role));
    tile->setProperty("radius", size / 4);
    return infoWeighted(tile, glyphSize, 400);
}

// Folds several roles into one fill name, for example SuccessFill and Series5 both into
// "positive"; a role not listed gets "strong". The result points to a string literal, so it stays
// valid and must not be freed.
const char *SoftwareInfoStyle::fillOf(AppTheme::Role role)
{
    using Role = AppTheme::Role;
    switch (role) {
    case Role::Link:
    case Role::LinkFill:
        return "link";
    case Role::Positive:
    case Role::PositiveFill:
    case Role::SuccessFill:
    case Role::Series5:
        return "positive";
    case Role::Negative:
    case Role::NegativeFill:
        return "negative";
    case Role::Warning:
    case Role::WarningFill:
        return "warning";
    case Role::Indigo:
    case Role::IndigoFill:
        return "indigo";
    case Role::Brand:
    case Role::BrandText:
        return "brand";
    case Role::Accent:
        return "accent";
    default:
        return "strong";
    }
}

QPushButton *SoftwareInfoStyle::button(
    const QString &text, const QString &objectName, AppTheme::Role fill)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "infoButton");
    button->setProperty("fill", fillOf(fill));
    return button;
}

} // namespace torvane
