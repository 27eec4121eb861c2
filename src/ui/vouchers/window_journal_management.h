#pragma once

#include "ui/vouchers/voucher_screen.h"

namespace torvane {

// The journal voucher screen, opened with the organization and, from the voucher view, a saved
// journal to edit.
class WindowJournalManagement : public VoucherScreen
{
public:
    explicit WindowJournalManagement(
        const Row &organization, const VoucherHandOver &handOver = {}, QWidget *parent = nullptr)
        : VoucherScreen(CashVoucherKind::Journal, organization, handOver, parent)
    {
        setObjectName("windowJournalManagement");
    }
};

} // namespace torvane
