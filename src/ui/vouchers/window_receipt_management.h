#pragma once

#include "ui/vouchers/voucher_screen.h"

namespace torvane {

// The receipt voucher screen, opened with the organization and, from the voucher view, a saved
// receipt to edit.
class WindowReceiptManagement : public VoucherScreen
{
public:
    explicit WindowReceiptManagement(
        const Row &organization, const VoucherHandOver &handOver = {}, QWidget *parent = nullptr)
        : VoucherScreen(CashVoucherKind::Receipt, organization, handOver, parent)
    {
        setObjectName("windowReceiptManagement");
    }
};

} // namespace torvane
