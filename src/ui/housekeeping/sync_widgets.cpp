/*
 * Makes the labels, frames, tiles and rows from which the synchronization screen is put together.
 * The functions share no state: each builds a new widget without a parent, styles it through
 * properties or a text look, and leaves it to the caller to place it in a layout, which gives it
 * an owner. heading and muted are fixed forms of text, and statusCard builds on tinted.
 */
#include "ui/housekeeping/sync_widgets.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/foundation/wrapping_label.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QLabel *SyncWidgets::text(const QString &shown, TypeScale::Size size, const char *ink, bool bold,
    const QString &objectName)
{
    auto *label = new WrappingLabel(shown);
    label->setObjectName(objectName);
    TextLook::set(label, size, ink, bold);
    return label;
}

QLabel *SyncWidgets::heading(const QString &shown)
{
    return SyncWidgets::text(shown, TypeScale::Size::Headline, "text", true);
}

QLabel *SyncWidgets::muted(const QString &shown, const QString &objectName)
{
    return SyncWidgets::text(shown, TypeScale::Size::Small, "muted", false, objectName);
}

QFrame *SyncWidgets::card(const QString &objectName)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setProperty("look", "syncCard");
    return frame;
}

QFrame *SyncWidgets::tinted(const QString &objectName, const char *tone)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setProperty("look", "tintBox");
    frame->setProperty("tint", tone);
    return frame;
}

QLabel *SyncWidgets::sampleMark(const QString &objectName)
{
    auto *mark = new GlyphLabel(QStringLiteral("Sample"));
    mark->setObjectName(objectName);
    mark->setProperty("look", "sampleTag");
    mark->setToolTip(QStringLiteral("Shown for illustration; not from your books"));
    return mark;
}

// Hands the value label back through `value`, which must not be null because it is written
// unconditionally. The label starts empty, and the caller keeps the pointer to fill it later. The
// card's own name is derived from it: "syncPendingValue" gives "syncPendingValueCard".
QFrame *SyncWidgets::statusCard(const QString &label, const QString &glyph, const char *tone,
    const QString &valueName, QLabel **value)
{
    QFrame *card = tinted(valueName + QStringLiteral("Card"), tone);
    // Replaces the look that tinted has just set but keeps its tint.
    card->setProperty("look", "tintTile");
    card->setMinimumHeight(120);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(SyncWidgets::text(glyph, TypeScale::Size::Headline, tone));
    *value = text(QString(), TypeScale::Size::Headline, "text", true, valueName);
    column->addWidget(*value);
    column->addWidget(muted(label));
    return card;
}

// The button has no text of its own; icon, title and description are labels laid over it, so the
// title is set as the accessible name as well.
QPushButton *SyncWidgets::actionTile(const QString &title, const QString &description,
    const QString &glyph, const char *tone, const QString &objectName)
{
    auto *tile = new QPushButton;
    tile->setObjectName(objectName);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(130);
    tile->setAccessibleName(title);
    tile->setProperty("look", "tintTile");
    tile->setProperty("tint", tone);
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 12, 12, 12);
    QLabel *icon = SyncWidgets::text(glyph, TypeScale::Size::Headline, "onFill");
    icon->setProperty("look", "iconTile");
    icon->setProperty("fill", tone);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(
        SyncWidgets::text(title, TypeScale::Size::Body, "text", true), 0, Qt::AlignHCenter);
    QLabel *second = SyncWidgets::text(description, TypeScale::Size::Small, "muted");
    second->setAlignment(Qt::AlignCenter);
    column->addWidget(second);
    // Has to come after the last label is added, since only labels already under the tile are
    // found. Mouse events pass through them to the button, so the whole tile acts as one target.
    for (QLabel *part : tile->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    return tile;
}

// The switch starts unchecked and is not connected here; a caller finds it under the row by
// `switchName` and connects it.
QWidget *SyncWidgets::settingRow(
    const QString &title, const QString &description, const QString &switchName)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    texts->addWidget(SyncWidgets::text(title, TypeScale::Size::Body, "text", true));
    texts->addWidget(muted(description));
    line->addLayout(texts, 1);
    auto *toggle = new QCheckBox(row);
    toggle->setObjectName(switchName);
    toggle->setAccessibleName(title);
    line->addWidget(toggle);
    return row;
}

} // namespace torvane
