#pragma once

#include "core/row.h"
#include "services/documents/share_type.h"

#include <QString>

#include <optional>

namespace torvane {

// What one document is made from. Each layout reads only its own inputs; an input counts as
// given when it is set, even empty:
//   ledger           accountName, entries (the statement rows), summary (the totals)
//   salesVoucher     voucherData (the sale row), items (its sale_items), companyInfo
//   purchaseVoucher  voucherData, items, companyInfo
//   purchaseList     items (the purchase rows), companyInfo
//   salesList        items (the sale rows as listed), companyInfo
//   rentalVoucher    voucherData (the rental row), companyInfo when there is one
// companyInfo is the open organization's map.
//
//   DocumentRequest request {.shareType = ShareType::salesVoucher};
//   request.voucherData = sale;
//   request.items = saleItems;
//   request.companyInfo = organization;
//   UnifiedSharingService::print(request);
struct DocumentRequest
{
    ShareType shareType = ShareType::ledger;
    std::optional<QString> accountName = std::nullopt;
    std::optional<RowList> entries = std::nullopt;
    std::optional<Row> summary = std::nullopt;
    std::optional<Row> voucherData = std::nullopt;
    std::optional<RowList> items = std::nullopt;
    std::optional<Row> companyInfo = std::nullopt;
};

} // namespace torvane
