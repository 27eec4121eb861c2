#pragma once

#include "ui/vouchers/voucher_screen.h"

namespace torvane {

// The contra voucher screen (cash and bank moving between each other), opened with the
// organization.
class ContraManagement : public VoucherScreen
{
public:
    explicit ContraManagement(const Row &organization, QWidget *parent = nullptr)
        : VoucherScreen(CashVoucherKind::Contra, organization, {}, parent)
    {
        setObjectName("contraManagement");
    }
};

} // namespace torvane
