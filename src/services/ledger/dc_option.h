#pragma once

namespace torvane {

// The side of one voucher line.
enum class DCOption { Debit, Credit };

} // namespace torvane
