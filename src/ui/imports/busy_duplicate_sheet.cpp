/*
 * Lists the records of a batch that the database already holds and asks how the import should go
 * on. open() builds the content first and then hands it to a bottom sheet, which shows it. The
 * constructor lays out a total, a row of tiles, a scrolling grid of cards and the three choices.
 * Each choice finishes the enclosing sheet with a fixed word, and that word is the only thing that
 * leaves this widget; nothing is skipped or replaced here.
 */
#include "ui/imports/busy_duplicate_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Lists every item of the kind, however many there are; the scroll area around the grid takes up
// the length.
QWidget *kindCard(const BusyDuplicateChecker::Found &kind, QWidget *parent)
{
    // One tone serves both the card's ink and the fill of its heading, so the two match.
    const char *tone = BusyDuplicateSheet::toneOf(kind.label);
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("duplicateCard"));
    card->setProperty("label", kind.label);
    card->setProperty("look", "toneCard");
    card->setProperty("ink", tone);
    auto *column = new QVBoxLayout(card);
    auto *head = new GlyphLabel(
        QStringLiteral("📁  %1  (%2)").arg(kind.label).arg(kind.items.size()), card);
    head->setProperty("look", "pill");
    head->setProperty("fill", tone);
    column->addWidget(head);
    for (const QString &item : kind.items) {
        auto *line = new GlyphLabel(QStringLiteral("⚠  ") + item, card);
        line->setObjectName(QStringLiteral("duplicateItem"));
        // An explicit minimum replaces the one the label derives from its text, so a long item
        // cannot force the card and its grid column wide.
        line->setMinimumWidth(40);
        column->addWidget(line);
    }
    // Two cards share a grid row and its height; the stretch keeps the items of the shorter one
    // together at the top.
    column->addStretch(1);
    return card;
}

QPushButton *choice(
    const QString &text, const QString &answer, const char *look, const char *tone, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("duplicate_") + answer);
    button->setMinimumHeight(44);
    button->setProperty("look", look);
    button->setProperty("tone", tone);
    // The sheet is looked up at the click because it does not exist yet when the button is made.
    // The answer is copied into the handler, as the parameter ends with this call.
    QObject::connect(button, &QPushButton::clicked, button, [button, answer] {
        if (BottomSheet *sheet = BottomSheet::of(button))
            sheet->finish(answer);
    });
    return button;
}

} // namespace

// The table is built at the first call and kept. The tones are string literals, so the returned
// pointer stays valid, and a label that is not listed gets "muted".
const char *BusyDuplicateSheet::toneOf(const QString &label)
{
    static const QHash<QString, const char *> tones {{QStringLiteral("Products"), "link"},
        {QStringLiteral("Accounts"), "positive"}, {QStringLiteral("Groups"), "indigo"},
        {QStringLiteral("Brokers"), "warning"}, {QStringLiteral("Purchase Vouchers"), "negative"},
        {QStringLiteral("Sales Vouchers"), "brand"}};
    return tones.value(label, "muted");
}

BusyDuplicateSheet::BusyDuplicateSheet(
    const QList<BusyDuplicateChecker::Found> &found, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("busyDuplicateSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    auto *title = new GlyphLabel(QStringLiteral("⚠  Duplicate Records Found!"), this);
    TextLook::set(title, TypeScale::Size::Headline, "negative", true);
    column->addWidget(title);
    auto *total = new GlyphLabel(QStringLiteral("%1 items already exist in database")
                                     .arg(BusyDuplicateChecker::total(found)),
        this);
    total->setObjectName(QStringLiteral("duplicateTotal"));
    column->addWidget(total);
    auto *tiles = new QHBoxLayout;
    // mid() returns what there is when fewer than three kinds were found. With five kinds there
    // are three tiles, while the grid below still has all five cards.
    for (const BusyDuplicateChecker::Found &kind : found.mid(0, 3)) {
        auto *tile
            = new GlyphLabel(QStringLiteral("%1\n%2").arg(kind.items.size()).arg(kind.label), this);
        tile->setObjectName(QStringLiteral("duplicateTile"));
        tile->setAlignment(Qt::AlignCenter);
        tile->setProperty("look", "tintEntry");
        tile->setProperty("wash", "warning");
        tiles->addWidget(tile);
    }
    column->addLayout(tiles);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    // Fills the grid row by row in the order found: index 3 goes to row 1, column 1. With an odd
    // number of kinds the last row has an empty right half.
    for (int i = 0; i < found.size(); ++i)
        grid->addWidget(kindCard(found[i], body), i / 2, i % 2);
    // Equal stretch shares the width evenly between the columns, whatever their cards contain.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    scroll->setWidget(body);
    // Only the scroll area takes the spare height, so the choices keep their place below it
    // however long the list is.
    column->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut. The
    // second argument is the answer the caller compares, so changing it changes the import's
    // behaviour, unlike the button text.
    buttons->addWidget(choice(QStringLiteral("Skip && Continue"), QStringLiteral("continue"),
        "primary", "positive", this));
    buttons->addWidget(choice(QStringLiteral("Replace && Continue"), QStringLiteral("replace"),
        "primary", "warning", this));
    column->addLayout(buttons);
    column->addWidget(choice(QStringLiteral("Cancel Import"), QStringLiteral("cancel"),
        "dangerOutline", "negative", this));
}

BottomSheet *BusyDuplicateSheet::open(
    QWidget *context, const QList<BusyDuplicateChecker::Found> &found)
{
    auto *content = new BusyDuplicateSheet(found);
    // Asks for eight tenths of the window's height, 800 for a window of 1000. The multiplication
    // has to come first, since 8 / 10 in whole numbers is 0.
    if (QWidget *window = context->window())
        content->setMinimumHeight(window->height() * 8 / 10);
    return BottomSheet::open(context, content, {.dismissible = false});
}

} // namespace torvane
