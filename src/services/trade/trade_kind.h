#pragma once

namespace torvane {

// The two trade vouchers: goods sold to a party and goods bought from one.
enum class TradeKind { Sale, Purchase };

} // namespace torvane
