/*
 * Shows one row per rental period, each with a radio button, and reports the tapped period as
 * text. The fixed list supplies both the labels and the values handed to the callback, so changing
 * a text there changes what callers receive. A tap on a row or on its radio leads to choose(),
 * which runs the callback and then finishes the sheet.
 */
#include "ui/pickers/rental_period_selection_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvane {

const QStringList &RentalPeriodSelectionBottomSheet::periods()
{
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid. Its order is the order of the rows.
    static const QStringList names {QStringLiteral("Per Hour"), QStringLiteral("Per Day"),
        QStringLiteral("Per Week"), QStringLiteral("Per Month"), QStringLiteral("Per Year")};
    return names;
}

BottomSheet *RentalPeriodSelectionBottomSheet::show(
    QWidget *context, std::function<void(const QString &)> onSelected, const QString &currentPeriod)
{
    return BottomSheet::open(
        context, new RentalPeriodSelectionBottomSheet(std::move(onSelected), currentPeriod));
}

RentalPeriodSelectionBottomSheet::RentalPeriodSelectionBottomSheet(
    std::function<void(const QString &)> onSelected, const QString &currentPeriod, QWidget *parent)
    : QWidget(parent)
    , m_onSelected(std::move(onSelected))
{
    setObjectName("rentalPeriodSelectionBottomSheet");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    auto *title = new GlyphLabel(QStringLiteral("🕒 Select Rental Period"));
    title->setObjectName("rentalPeriodTitle");
    title->setProperty("look", "rentalPeriodTitle");
    column->addWidget(title);
    for (const QString &period : periods()) {
        auto *row = new QPushButton;
        row->setObjectName("rentalPeriodRow");
        row->setFlat(true);
        row->setMinimumHeight(44);
        row->setProperty("period", period);
        auto *line = new QHBoxLayout(row);
        auto *radio = new QRadioButton(period);
        radio->setObjectName("rentalPeriodRadio");
        radio->setAutoExclusive(false);
        // The match is exact, so an empty or unknown current period leaves every radio off.
        radio->setChecked(period == currentPeriod);
        line->addWidget(radio);
        connect(row, &QPushButton::clicked, this, [this, period] { choose(period); });
        // The radio takes the clicks that land on it, so it needs its own connection. Clicking the
        // radio that is already on still reports its period, because the lambda carries the text
        // and ignores the checked state.
        connect(radio, &QRadioButton::clicked, this, [this, period] { choose(period); });
        column->addWidget(row);
    }
}

void RentalPeriodSelectionBottomSheet::choose(const QString &period)
{
    const auto onSelected = m_onSelected;
    if (onSelected)
        onSelected(period);
    // The callback has already run by now, so without an enclosing sheet the choice is still
    // reported and only the closing is skipped.
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish(QVariant());
}

} // namespace torvane
