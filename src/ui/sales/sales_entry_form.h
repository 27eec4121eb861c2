#pragma once

#include "ui/trade/trade_entry_form.h"

#include <functional>

class QPushButton;

namespace torvane {

struct SalesFormState;

// The "Add Sales" tab: the trade form with the billing type, the transport card, the e-way and
// e-invoice card and the save button.
class SalesEntryForm : public TradeEntryForm
{
    Q_OBJECT
public:
    // The sales sheets the form's own boxes open.
    struct Sheets
    {
        std::function<void()> openBillingShipping;
        std::function<void()> openTransport;
        std::function<void()> openBroker;
    };

    SalesEntryForm(
        SalesFormState *state, Actions actions, Sheets sheets, QWidget *parent = nullptr);

    void sync() override;

private:
    QWidget *transportSection();
    QWidget *ewaySection();

    SalesFormState *m_sales;
    Sheets m_sheets;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
