#pragma once

#include "services/reports/profit_loss_statement.h"

namespace torvane {

// The signed-in owner's profit-and-loss statement from the balance sheet's figures, so its net
// figure is the profit the balance sheet shows. Signed out, or on any failure, every figure is 0.
class ProfitLossService
{
public:
    static ProfitLossStatement getProfitLoss();
};

} // namespace torvane
