#pragma once

#include "ui/pickers/entry_sheet_frame.h"

#include <functional>

namespace torvane {

class TextController;

// How a sales voucher is billed and where it is shipped, every field read-only: the form
// prepares the texts and changes the billing type, the dealer type and (for "Billing/Shipping")
// the shipping party through its own callbacks. The billing and dealer types given at opening
// decide the party field and the dealer line for as long as the sheet is open.
class BillingShippingControllerBottomSheet : public EntrySheetFrame
{
    Q_OBJECT
public:
    struct Controllers
    {
        TextController *billingType = nullptr;
        TextController *dealerType = nullptr;
        TextController *partyName = nullptr;
        TextController *address = nullptr;
        TextController *state = nullptr;
        TextController *mobile = nullptr;
        TextController *email = nullptr;
        TextController *gstin = nullptr;
    };
    struct Callbacks
    {
        std::function<void()> onBillingType;
        std::function<void()> onDealerType;
        std::function<void()> onParty;
    };

    static BottomSheet *show(QWidget *context, const QString &billingType,
        const QString &dealerType, const Controllers &controllers, const Callbacks &callbacks);

    BillingShippingControllerBottomSheet(const QString &billingType, const QString &dealerType,
        const Controllers &controllers, const Callbacks &callbacks, QWidget *parent = nullptr);

    // The line under the fields for a dealer type, and whether it is drawn green.
    static QString dealerLine(const QString &dealerType);
    static bool dealerLineIsGreen(const QString &dealerType);
};

} // namespace torvane
