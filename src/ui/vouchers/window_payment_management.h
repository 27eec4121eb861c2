#pragma once

#include "ui/vouchers/voucher_screen.h"

namespace torvane {

// The payment voucher screen, opened with the organization and, from the voucher view, a saved
// payment to edit.
class WindowPaymentManagement : public VoucherScreen
{
public:
    explicit WindowPaymentManagement(
        const Row &organization, const VoucherHandOver &handOver = {}, QWidget *parent = nullptr)
        : VoucherScreen(CashVoucherKind::Payment, organization, handOver, parent)
    {
        setObjectName("windowPaymentManagement");
    }
};

} // namespace torvane
