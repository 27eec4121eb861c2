#include "ui/pickers/broker_controller_bottom_sheet.h"

#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/text_controller.h"

#include <QPointer>

namespace torvane {

BottomSheet *BrokerControllerBottomSheet::show(QWidget *context, TextController *brokerName,
    TextController *brokerNumber, TextController *commission, BrokerFn onBroker)
{
    return open(context,
        new BrokerControllerBottomSheet(brokerName, brokerNumber, commission, std::move(onBroker)));
}

BrokerControllerBottomSheet::BrokerControllerBottomSheet(TextController *brokerName,
    TextController *brokerNumber, TextController *commission, BrokerFn onBroker, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("👤"), QColor(0x7C, 0x3A, 0xED),
        QStringLiteral("Broker Controller"),
        QStringLiteral("Manage broker settings and configurations"), parent)
{
    setObjectName("brokerControllerBottomSheet");
    QPointer<TextController> name(brokerName);
    QPointer<TextController> number(brokerNumber);
    addRow(makeField(FieldSpec {.label = QStringLiteral("Broker Name"),
                         .hint = QStringLiteral("Select broker"),
                         .objectName = QStringLiteral("brokerName"),
                         .readOnly = true,
                         .dropDown = true,
                         .onTap =
                             [onBroker, name, number] {
                                 if (onBroker)
                                     onBroker(name ? name->text() : QString(),
                                         number ? number->text() : QString());
                             }},
               brokerName),
        makeField(FieldSpec {.label = QStringLiteral("Broker Number"),
                      .hint = QStringLiteral("Auto-filled from broker"),
                      .objectName = QStringLiteral("brokerNumber"),
                      .readOnly = true},
            brokerNumber));
    addRow(makeField(FieldSpec {.label = QStringLiteral("Commission Charge (%)"),
                         .hint = QStringLiteral("Enter commission percentage"),
                         .objectName = QStringLiteral("commission"),
                         .inputHints = Qt::ImhFormattedNumbersOnly},
        commission));
    body()->addStretch();
    addDoneButton();
}

} // namespace torvane
