#pragma once

#include "cloud/client/query_draft.h"

#include <QString>

namespace torvane::cloud {

// The hosted backend's text forms: select lists with embeddings
// ("*, sale_items(*)", "parent:accounts(name)", "transactions!inner(voucher_no)") and logic trees
// ("status.eq.A,and(x.gt.1,y.is.null)"). Malformed text raises CloudError PGRST100.
class HostedSyntax
{
public:
    static std::vector<SelectItem> parseSelect(const QString &text);
    // The items of an or-expression (without the enclosing "or(...)"), as one Or node.
    static FilterNode parseOr(const QString &text);
    static std::optional<FilterOp> opFromName(const QString &name);
    static QString opName(FilterOp op);
};

} // namespace torvane::cloud
