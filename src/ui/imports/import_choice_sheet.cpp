/*
 * Lays out options as a scrolling column of buttons and reports the choice as an index into the
 * list it was given. The content is built first and then handed to the bottom sheet, which the
 * click handlers look up only when a card is pressed. Callers must therefore read the result
 * against the same list in the same order.
 */
#include "ui/imports/import_choice_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/sheet_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

ImportChoiceSheet::ImportChoiceSheet(
    const QString &title, const QList<Option> &options, int current, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("importChoiceSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 16);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(this, title, QStringLiteral("importChoiceClose")));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *cards = new QVBoxLayout(list);
    for (int i = 0; i < options.size(); ++i) {
        const Option &option = options[i];
        // An index outside the list, such as -1, marks no card.
        const bool selected = i == current;
        QString text = option.icon + QStringLiteral("   ") + option.name;
        if (!option.detail.isEmpty())
            text += QLatin1Char('\n') + option.detail;
        // The tick is added last, so for an option with a detail it stands on the second line.
        if (selected)
            text += QStringLiteral("   ✔");
        auto *card = new QPushButton(text, list);
        card->setObjectName(QStringLiteral("importChoice%1").arg(i));
        card->setCursor(Qt::PointingHandCursor);
        card->setMinimumHeight(56);
        card->setProperty("look", "choiceCard");
        if (selected)
            card->setProperty("edge", option.tone);
        connect(card, &QPushButton::clicked, this, [this, i] { BottomSheet::of(this)->finish(i); });
        cards->addWidget(card);
    }
    cards->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

BottomSheet *ImportChoiceSheet::open(QWidget *context, const QString &title,
    const QList<Option> &options, int current, int heightPercent)
{
    auto *content = new ImportChoiceSheet(title, options, current);
    // Worked out once at opening: 60 percent of a window 755 px high gives 453. Multiplying before
    // dividing keeps the integer result from falling to 0.
    if (QWidget *window = context->window())
        content->setFixedHeight(window->height() * heightPercent / 100);
    return BottomSheet::open(context, content);
}

} // namespace torvane
