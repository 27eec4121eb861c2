#pragma once

#include "ui/pickers/entry_sheet_frame.h"

#include <functional>

namespace torvane {

class TextController;

// The transport details of a sales voucher, edited in place in the form's own texts. The
// transporter and the LR date are chosen through the form's callbacks, which write them into
// those texts; the sheet shows them at once. Closing it in any way keeps what was typed.
class TransportControllerBottomSheet : public EntrySheetFrame
{
    Q_OBJECT
public:
    struct Controllers
    {
        TextController *transporterName = nullptr;
        TextController *transportGstin = nullptr;
        TextController *vehicleNo = nullptr;
        TextController *lrNo = nullptr;
        TextController *lrDate = nullptr;
        TextController *driverName = nullptr;
        TextController *driverNumber = nullptr;
        TextController *station = nullptr;
        TextController *pinCode = nullptr;
        TextController *distance = nullptr;
    };
    using TransporterFn = std::function<void(const QString &name, const QString &gstin)>;

    static BottomSheet *show(QWidget *context, const Controllers &controllers,
        TransporterFn onTransporter, std::function<void()> onLrDate);

    TransportControllerBottomSheet(const Controllers &controllers, TransporterFn onTransporter,
        std::function<void()> onLrDate, QWidget *parent = nullptr);
};

} // namespace torvane
