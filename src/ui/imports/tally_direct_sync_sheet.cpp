/*
 * Builds the sheet shown before a Tally sync: a heading, a scrolling middle with setup steps and a
 * grid of feature cards, and two buttons below. The constructor lays this out from two SyncItem
 * tables through the small helpers above it. open() makes the widget, sets its height and hands it
 * to BottomSheet; the buttons later look that sheet up and finish it with their answer. No sync is
 * started here: the choice just travels back through the sheet.
 */
#include "ui/imports/tally_direct_sync_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Wording and colour of one setup step or feature card. `tone` is a bare pointer whose text is not
// copied, so it has to outlive the item; the tables below use string literals.
struct SyncItem
{
    QString title;
    QString description;
    QString icon;
    const char *tone;
};

using Size = TypeScale::Size;

// Wrapping lets long descriptions grow downwards when the sheet is narrow.
QLabel *syncLabel(const QString &text, Size size, const char *ink, bool bold, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    TextLook::set(label, size, ink, bold);
    label->setWordWrap(true);
    return label;
}

// The text column has the one stretch factor in the row, so the badge and the icon keep their own
// width and the wording takes the rest. `tone` colours both the card and its number.
QWidget *guideStep(int number, const SyncItem &item, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("tallyGuideStep"));
    card->setProperty("look", "toneCard");
    card->setProperty("ink", item.tone);
    auto *row = new QHBoxLayout(card);
    auto *badge = syncLabel(QString::number(number), Size::Body, item.tone, true, card);
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->addWidget(syncLabel(item.title, Size::Body, "text", true, card));
    texts->addWidget(syncLabel(item.description, Size::Body, "muted", false, card));
    row->addLayout(texts, 1);
    row->addWidget(syncLabel(item.icon, Size::Title, "text", false, card));
    return card;
}

QWidget *featureCard(const SyncItem &item, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("tallyFeatureCard"));
    card->setProperty("look", "tintBox");
    card->setProperty("tint", item.tone);
    auto *column = new QVBoxLayout(card);
    // The braced list is evaluated left to right, so the labels are created and stacked as icon,
    // title, description.
    for (auto *label : {syncLabel(item.icon, Size::Headline, "text", false, card),
             syncLabel(item.title, Size::Body, "text", true, card),
             syncLabel(item.description, Size::Body, "muted", false, card)}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return card;
}

} // namespace

TallyDirectSyncSheet::TallyDirectSyncSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tallyDirectSyncSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 16);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(
        this, QStringLiteral("Tally Direct Sync"), QStringLiteral("tallySheetClose")));
    column->addWidget(syncLabel(QStringLiteral("Connect directly to Tally Prime on this computer"),
        Size::Body, "muted", false, this));

    auto *scroll = new QScrollArea(this);
    // Makes `inner` follow the viewport's width, so that long text wraps to fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *panels = new QVBoxLayout(inner);
    panels->addWidget(
        syncLabel(QStringLiteral("⚙ Setup Requirements"), Size::Subtitle, "text", true, inner));
    const char *blue = "link";
    const char *green = "positive";
    const SyncItem steps[] = {
        {"Ensure Tally Prime is Running",
            "Make sure Tally Prime is open and running on your system", "▶", blue},
        {"Enable HTTP Server",
            "Gateway of Tally \u2192 F12 Configuration \u2192 Advanced \u2192 Enable HTTP Server",
            "🌐", blue},
        {"Configure Port 9000", "Set Tally to listen on port 9000 (default configuration)", "📡",
            blue},
        {"Start Synchronization", "Click Continue to open the Tally sync screen", "⇅", green},
    };
    // The bound repeats the length of `steps`, so it has to change along with the table. Numbers
    // start at 1: index 3 is shown as step 4.
    for (int i = 0; i < 4; ++i)
        panels->addWidget(guideStep(i + 1, steps[i], inner));
    panels->addWidget(
        syncLabel(QStringLiteral("⚡ Sync Features"), Size::Subtitle, "text", true, inner));
    // The link is plain HTTP to this computer and the sync stores nothing: the cards say only that.
    const SyncItem features[] = {
        {"On Demand", "Reads from Tally when you ask", "🔄", green},
        {"On This Computer", "Reads directly from Tally on this computer", "🖥", blue},
        {"Auto Mapping", "Intelligent field mapping", "🌳", "warning"},
        {"No File Export", "Direct connection", "🔗", "indigo"},
    };
    auto *grid = new QGridLayout;
    // Fills the grid row by row, two cards wide: index 2 lands in row 1, column 0, and index 3 in
    // row 1, column 1.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(featureCard(features[i], inner), i / 2, i % 2);
    panels->addLayout(grid);
    panels->addStretch(1);
    // The scroll area takes ownership of `inner`, which was made without a parent. Its layout has
    // to be set before this call, or its contents would not show.
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setProperty("look", "rule");
    column->addWidget(line);
    auto *bar = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("tallySheetCancel"));
    cancel->setMinimumHeight(44);
    cancel->setProperty("look", "secondary");
    // The sheet is looked up at the click, because the widget is put into one after it is
    // constructed. Both buttons need it to be inside a BottomSheet by then.
    connect(
        cancel, &QPushButton::clicked, this, [this] { BottomSheet::of(this)->finish(QVariant()); });
    auto *proceed = new QPushButton(QStringLiteral("Continue ➜"), this);
    proceed->setObjectName(QStringLiteral("tallySheetContinue"));
    proceed->setMinimumHeight(44);
    proceed->setProperty("look", "primary");
    proceed->setProperty("tone", "link");
    connect(proceed, &QPushButton::clicked, this, [this] { BottomSheet::of(this)->finish(true); });
    bar->addWidget(cancel, 1);
    bar->addWidget(proceed, 1);
    column->addLayout(bar);
}

BottomSheet *TallyDirectSyncSheet::open(QWidget *context)
{
    auto *content = new TallyDirectSyncSheet;
    // Worked out once, at opening: a window 800 high gives 800 * 85 / 100 = 680. The
    // multiplication comes first, since 85 / 100 in integers is 0.
    if (QWidget *window = context->window())
        content->setFixedHeight(window->height() * 85 / 100);
    return BottomSheet::open(context, content);
}

} // namespace torvane
