/*
 * Builds a sheet of transport fields directly over the text controllers the caller passes in, so
 * there is no result to collect when it closes. show() creates the sheet and hands it to open().
 * The constructor then adds the rows from top to bottom: a picked transporter with its GSTIN, the
 * typed fields two to a row, and the Done button. The transporter and the LR date come from the
 * caller's callbacks, which have to write into the same controllers for the choice to appear.
 */
#include "ui/pickers/transport_controller_bottom_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/text_controller.h"

namespace torvane {

BottomSheet *TransportControllerBottomSheet::show(QWidget *context, const Controllers &controllers,
    TransporterFn onTransporter, std::function<void()> onLrDate)
{
    return open(context,
        new TransportControllerBottomSheet(
            controllers, std::move(onTransporter), std::move(onLrDate)));
}

TransportControllerBottomSheet::TransportControllerBottomSheet(const Controllers &c,
    TransporterFn onTransporter, std::function<void()> onLrDate, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("🚚"), QStringLiteral("Transport Controller"),
        QStringLiteral("Manage transport settings and configurations"), parent)
{
    setObjectName("transportControllerBottomSheet");
    // Plain typed fields differ in their texts, controller and keyboard hint alone, so this helper
    // covers them; the LR date needs a tap action and is built by hand.
    auto field = [](const char *label, const char *hint, const char *objectName,
                     TextController *controller, Qt::InputMethodHints hints = Qt::ImhNone) {
        return makeField(EntryField {.label = QString::fromUtf8(label),
                             .hint = QString::fromUtf8(hint),
                             .objectName = QString::fromUtf8(objectName),
                             .inputHints = hints},
            controller);
    };
    addPickedPair({.label = QStringLiteral("Transporter Name"),
                      .hint = QStringLiteral("Select transporter"),
                      .objectName = QStringLiteral("transporterName")},
        c.transporterName,
        {.label = QStringLiteral("Transport GSTIN"),
            .hint = QStringLiteral("Auto-filled from transporter"),
            .objectName = QStringLiteral("transportGstin")},
        c.transportGstin, std::move(onTransporter));
    addRow(field("Vehicle No", "Enter vehicle number", "vehicleNo", c.vehicleNo),
        field("LR No", "Enter LR number", "lrNo", c.lrNo));
    // Read-only, so the date can't be typed here: a tap calls onLrDate. The check matters because
    // calling an empty std::function throws.
    addRow(makeField(EntryField {.label = QStringLiteral("LR Date"),
                         .hint = QStringLiteral("Select date"),
                         .objectName = QStringLiteral("lrDate"),
                         .readOnly = true,
                         .dropDown = true,
                         .onTap =
                             [onLrDate] {
                                 if (onLrDate)
                                     onLrDate();
                             }},
               c.lrDate),
        field("Driver Name", "Enter driver name", "driverName", c.driverName));
    addRow(field("Driver Number", "Enter phone number", "driverNumber", c.driverNumber,
               Qt::ImhDialableCharactersOnly),
        field("Station/Place", "Enter location", "station", c.station));
    // The hints choose a suitable on-screen keyboard; they do not validate text from a hardware
    // keyboard or a paste.
    addRow(field("Pin Code", "Enter pin code", "pinCode", c.pinCode, Qt::ImhDigitsOnly),
        field("Distance (km)", "Enter distance", "distance", c.distance, Qt::ImhDigitsOnly));
    body()->addStretch();
    addDoneButton();
}

} // namespace torvane
