/*
 * Builds the small widgets and texts that the asset tabs and dialogs share: money and date
 * strings, title rows, tiles, cards, badges, empty notices and drop-downs. The functions keep no
 * state, and the widgets they return have no parent, so the caller must put them into a layout or
 * otherwise take ownership. Looks are set through dynamic properties and object names, not as
 * colours here. A tab calls cardList() once, fills the layout it gets back, and calls clear() on
 * that layout before filling it again.
 */
#include "ui/assets/asset_tab_parts.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

QString AssetTabParts::rupees(double amount)
{
    return NumberText::rupees(amount);
}

QString AssetTabParts::date(const std::optional<QDateTime> &date, const QString &none)
{
    // An unset date and a set but invalid one both give `none`; the time of day is dropped.
    return date && date->isValid() ? DateFormat::display(date->date()) : none;
}

QString AssetTabParts::plainNumber(double value)
{
    // Format 'f' keeps large values free of an exponent, and the shortest precision drops needless
    // digits, so 10 comes out as "10" and 0.25 as "0.25". The next step turns "10" into "10.0" and
    // leaves "0.25" alone; infinity and NaN get no suffix.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

AppTheme::Role AssetTabParts::purple()
{
    return AppTheme::Role::PurpleAccent;
}

QWidget *AssetTabParts::header(const QString &title, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new GlyphLabel(title);
    label->setObjectName("assetTabTitle");
    TextLook::set(label, TypeScale::Size::Title, "text", true);
    layout->addWidget(label, 1);
    if (trailing)
        layout->addWidget(trailing);
    return row;
}

QWidget *AssetTabParts::tile(const QString &label, const QString &value, const QString &valueName)
{
    auto *box = new QWidget;
    box->setObjectName("assetInfoTile");
    // Lets a plain QWidget paint the background that the style sheet selects through the "look"
    // property.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "assetTile");
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 6, 10, 6);
    auto *caption = new GlyphLabel(label);
    TextLook::set(caption, TypeScale::Size::Caption, "muted", true);
    auto *shown = new GlyphLabel(value);
    TextLook::set(shown, "text", true);
    if (!valueName.isEmpty())
        shown->setObjectName(valueName);
    column->addWidget(caption);
    column->addWidget(shown);
    return box;
}

QWidget *AssetTabParts::card(const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "card");
    // The layout installs itself on the card and is reached through card->layout(). Callers cast
    // that to QVBoxLayout without a check, so the layout type must not change here alone.
    new QVBoxLayout(card);
    return card;
}

QWidget *AssetTabParts::cardTitle(const QString &name, const QString &subtitle, QWidget *badge)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(name);
    title->setObjectName("assetCardName");
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    auto *under = new GlyphLabel(subtitle);
    under->setObjectName("assetCardSubtitle");
    TextLook::set(under, "muted");
    under->setProperty("textWeight", "600");
    titles->addWidget(title);
    titles->addWidget(under);
    layout->addLayout(titles, 1);
    if (badge)
        layout->addWidget(badge, 0, Qt::AlignTop);
    return row;
}

QLabel *AssetTabParts::badge(const QString &text, const char *tone)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName("assetStatusBadge");
    label->setProperty("look", "assetBadge");
    label->setProperty("wash", tone);
    label->setProperty("ink", tone);
    return label;
}

QWidget *AssetTabParts::emptyState(
    const QString &objectName, const QString &title, const QString &subtitle)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    // This stretch and the equal one at the end share the spare height, which centres the notice
    // vertically.
    column->addStretch(1);
    auto *icon = new GlyphLabel(QStringLiteral("📦"));
    icon->setProperty("look", "mutedGlyph");
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = new GlyphLabel(title);
    heading->setObjectName("emptyTitle");
    TextLook::set(heading, TypeScale::Size::Subtitle, "muted", true);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    if (!subtitle.isEmpty()) {
        auto *under = new GlyphLabel(subtitle);
        under->setProperty("look", "muted");
        column->addWidget(under, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

QVBoxLayout *AssetTabParts::cardList(QVBoxLayout *column)
{
    auto *body = new QWidget;
    auto *cards = new QVBoxLayout(body);
    cards->setSpacing(12);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body already has its layout at this point; QScrollArea needs that order, or the content
    // would not show.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return cards;
}

void AssetTabParts::clear(QVBoxLayout *cards)
{
    // Taking index 0 until nothing is left avoids skipping items as the rest move up. takeAt()
    // hands over the item, so it is deleted here, while its widget is a separate object and goes
    // through deleteLater(), which lets a signal handler of that widget finish first. Only widgets
    // placed directly in `cards` are removed, so each card must be one widget, not a nested
    // layout.
    while (QLayoutItem *item = cards->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
}

QComboBox *AssetTabParts::choice(const QStringList &options, const QString &current,
    const QString &objectName, const QString &placeholder)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->addItems(options);
    combo->setPlaceholderText(placeholder);
    combo->setMaxVisibleItems(8);
    combo->setMinimumHeight(40);
    // Must come after addItems(), which selects the first entry of an empty combo. An unknown or
    // empty `current` gives index -1, which clears the choice and lets the placeholder show.
    combo->setCurrentIndex(options.indexOf(current));
    return combo;
}

} // namespace torvane
