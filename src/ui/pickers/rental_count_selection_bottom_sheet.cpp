/*
 * Builds a grid of numbered buttons from a Kind and writes the tapped number into the caller's
 * text controller. The Kind sets the title, the highest number and the row width, and also whether
 * the grid scrolls. The controller is read once, while the tiles are built, to mark the current
 * number; after that it is only written to, just before the sheet finishes.
 */
#include "ui/pickers/rental_count_selection_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_controller.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

const RentalCountSelectionBottomSheet::Kind RentalCountSelectionBottomSheet::kHours {
    QStringLiteral("Select Hours"), 24, 6};
const RentalCountSelectionBottomSheet::Kind RentalCountSelectionBottomSheet::kMonths {
    QStringLiteral("Select Months"), 12, 0};
const RentalCountSelectionBottomSheet::Kind RentalCountSelectionBottomSheet::kYears {
    QStringLiteral("Select Years"), 30, 5};

BottomSheet *RentalCountSelectionBottomSheet::show(
    QWidget *context, const Kind &kind, TextController *target)
{
    return BottomSheet::open(context, new RentalCountSelectionBottomSheet(kind, target));
}

RentalCountSelectionBottomSheet::RentalCountSelectionBottomSheet(
    const Kind &kind, TextController *target, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("rentalCountSelectionBottomSheet");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    auto *title = new GlyphLabel(kind.title);
    title->setObjectName("rentalCountTitle");
    title->setProperty("look", "title");
    column->addWidget(title);

    auto *tiles = new QWidget;
    auto *grid = new QGridLayout(tiles);
    grid->setSpacing(8);
    // Zero columns falls back to six per row and also selects the larger tiles and the layout
    // without scrolling.
    const int perRow = kind.columns > 0 ? kind.columns : 6;
    const QString current = target ? target->text() : QString();
    // The sheet does not own the controller. If it is destroyed while the sheet is open, the guard
    // turns null and a tap merely closes the sheet.
    QPointer<TextController> guard(target);
    for (int n = 1; n <= kind.count; ++n) {
        const QString text = QString::number(n);
        auto *tile = new QPushButton(text);
        tile->setObjectName("rentalCountTile");
        // Compared as text, so "8" marks tile 8 but "08" marks none, and neither does a null
        // target.
        const bool chosen = text == current;
        tile->setProperty("chosen", chosen);
        tile->setFixedSize(kind.columns > 0 ? QSize(56, 40) : QSize(60, 48));
        tile->setProperty("look", "countTile");
        connect(tile, &QPushButton::clicked, this, [this, guard, text] {
            if (guard)
                guard->setText(text);
            if (BottomSheet *sheet = BottomSheet::of(this))
                sheet->finish(QVariant());
        });
        // Numbers start at 1 and grid cells at 0, hence n - 1: with six per row, 8 lands in row 1,
        // column 1.
        grid->addWidget(tile, (n - 1) / perRow, (n - 1) % perRow);
    }
    if (kind.columns > 0) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // Of the three kinds, years (30 tiles) gets the taller area and hours (24) the lower one;
        // months does not scroll.
        scroll->setFixedHeight(kind.count > 24 ? 300 : 200);
        scroll->setWidget(tiles);
        column->addWidget(scroll);
    } else {
        column->addWidget(tiles);
    }
}

} // namespace torvane
