/*
 * Builds the sheet that edits a voucher's broker and commission directly in the caller's text
 * controllers. Name and number form a linked pair filled through one callback, while the
 * commission is an ordinary typed field. Nothing is copied back at the end, because the fields
 * work on the caller's controllers from the start.
 */
#include "ui/pickers/broker_controller_bottom_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/text_controller.h"

#include <QLineEdit>

namespace torvane {

BottomSheet *BrokerControllerBottomSheet::show(QWidget *context, TextController *brokerName,
    TextController *brokerNumber, TextController *commission, BrokerFn onBroker)
{
    return open(context,
        new BrokerControllerBottomSheet(brokerName, brokerNumber, commission, std::move(onBroker)));
}

BrokerControllerBottomSheet::BrokerControllerBottomSheet(TextController *brokerName,
    TextController *brokerNumber, TextController *commission, BrokerFn onBroker, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("👤"), QStringLiteral("Broker Controller"),
        QStringLiteral("Manage broker settings and configurations"), parent)
{
    setObjectName("brokerControllerBottomSheet");
    // One callback serves both fields, since a chosen broker supplies name and number together.
    addPickedPair({.label = QStringLiteral("Broker Name"),
                      .hint = QStringLiteral("Select broker"),
                      .objectName = QStringLiteral("brokerName")},
        brokerName,
        {.label = QStringLiteral("Broker Number"),
            .hint = QStringLiteral("Auto-filled from broker"),
            .objectName = QStringLiteral("brokerNumber")},
        brokerNumber, std::move(onBroker));
    CentralizedTextField *rate
        = makeField(EntryField {.label = QStringLiteral("Commission Charge (%)"),
                        .hint = QStringLiteral("Enter commission percentage"),
                        .objectName = QStringLiteral("commission"),
                        .inputHints = Qt::ImhFormattedNumbersOnly},
            commission);
    // Unlike an amount, the commission stays as typed, letters too: the hint only picks the
    // on-screen keyboard.
    rate->lineEdit()->setValidator(nullptr);
    addRow(rate);
    // Spare height goes below the commission row, so the fields are not spread apart.
    body()->addStretch();
    addDoneButton();
}

} // namespace torvane
