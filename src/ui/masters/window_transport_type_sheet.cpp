/*
 * Lets the user pick one entry from a fixed list of transport types, shown as a scrolling column
 * of cards on a bottom sheet. show() puts a new widget on the sheet; a click on a card finishes
 * the sheet with that type's name, and the finished signal carries the name on to the caller's
 * callback. The widget keeps no choice of its own: the current type only decides which card is
 * marked while the cards are built.
 */
#include "ui/masters/window_transport_type_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

const QList<WindowTransportTypeSheet::Type> &WindowTransportTypeSheet::types()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The position in the list also numbers the cards' object names: Road Transport is
    // transportTypeOption_0, Other is transportTypeOption_9.
    static const QList<Type> list {
        {"Road Transport", "Road transport services"},
        {"Rail Transport", "Railway transport services"},
        {"Air Transport", "Air transport services"},
        {"Sea Transport", "Sea transport services"},
        {"Courier Service", "Courier and postal services"},
        {"Local Delivery", "Local delivery services"},
        {"Express Delivery", "Express delivery services"},
        {"Freight Service", "Freight transport services"},
        {"Logistics Service", "Logistics and warehousing"},
        {"Other", "Other transport services"},
    };
    return list;
}

WindowTransportTypeSheet::WindowTransportTypeSheet(
    const std::optional<QString> &current, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("transportTypeSheet");
    auto *column = new QVBoxLayout(this);
    auto *title = new GlyphLabel(QStringLiteral("Select Transport Type"), this);
    title->setObjectName("sheetTitle");
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *cards = new QWidget(scroll);
    auto *list = new QVBoxLayout(cards);
    for (int i = 0; i < types().size(); ++i) {
        const Type &type = types()[i];
        // The match is exact, case included; without a current type no card is marked.
        const bool chosen = current && *current == type.name;
        auto *card = new QPushButton(
            QStringLiteral("%1%2\n%3").arg(type.name, chosen ? "  ✓" : "", type.description),
            cards);
        card->setObjectName(QStringLiteral("transportTypeOption_%1").arg(i));
        card->setProperty("look", "typeCard");
        card->setProperty("chosen", chosen);
        // Outside a BottomSheet there is nothing to finish, so a click does nothing.
        connect(card, &QPushButton::clicked, this, [this, name = type.name] {
            if (BottomSheet *sheet = BottomSheet::of(this))
                sheet->finish(name);
        });
        list->addWidget(card);
    }
    list->addStretch(1);
    scroll->setWidget(cards);
    column->addWidget(scroll, 1);
    setMinimumHeight(420);
}

BottomSheet *WindowTransportTypeSheet::show(QWidget *context,
    std::function<void(const QString &)> onChosen, const std::optional<QString> &current)
{
    BottomSheet *sheet = BottomSheet::open(context, new WindowTransportTypeSheet(current));
    if (sheet)
        QObject::connect(sheet, &BottomSheet::finished, sheet,
            [onChosen = std::move(onChosen)](const QVariant &answer) {
                // An invalid answer means that no card was chosen. Calling an empty std::function
                // would throw, hence the second test.
                if (answer.isValid() && onChosen)
                    onChosen(answer.toString());
            });
    return sheet;
}

} // namespace torvane
