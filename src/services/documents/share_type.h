#pragma once

namespace torvane {

// The kind of document a print, preview, share or export makes. It picks the layout, the
// sharing sheet's title and the file name; it is never stored.
enum class ShareType {
    ledger,
    salesVoucher,
    purchaseVoucher,
    purchaseList,
    rentalVoucher,
    salesList,
};

} // namespace torvane
