#pragma once

#include "ui/trade/trade_entry_form.h"

#include <functional>

class QPushButton;

namespace torvane {

struct PurchaseFormState;

// The "Add Purchase" tab: the trade form with the broker box and the save bar, whose Cancel
// shows while a purchase is edited.
class PurchaseEntryForm : public TradeEntryForm
{
    Q_OBJECT
public:
    PurchaseEntryForm(PurchaseFormState *state, Actions actions, std::function<void()> selectBroker,
        std::function<void()> cancel, QWidget *parent = nullptr);

    void sync() override;
    // The form's own rule: a voucher number must be typed.
    bool validate();

private:
    QWidget *saveBar();

    PurchaseFormState *m_purchase;
    std::function<void()> m_cancelEdit;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace torvane
