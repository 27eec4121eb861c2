#pragma once

#include "ui/pickers/entry_sheet_frame.h"

#include <functional>

namespace torvane {

class TextController;

// The broker of a sales voucher and the commission, edited in place in the form's own texts.
// The broker is chosen through the form's callback, which writes the name and number; the
// commission is typed and kept as typed. Closing it in any way keeps the changes.
class BrokerControllerBottomSheet : public EntrySheetFrame
{
    Q_OBJECT
public:
    using BrokerFn = std::function<void(const QString &name, const QString &number)>;

    static BottomSheet *show(QWidget *context, TextController *brokerName,
        TextController *brokerNumber, TextController *commission, BrokerFn onBroker);

    BrokerControllerBottomSheet(TextController *brokerName, TextController *brokerNumber,
        TextController *commission, BrokerFn onBroker, QWidget *parent = nullptr);
};

} // namespace torvane
