#pragma once

#include "services/ledger/cash_voucher_traits.h"

#include <QString>

namespace torvane {

// The activity-trail row a cash voucher screen writes after a save or a deletion, with the
// names of the open organization and its owner taken when the work starts.
class VoucherActivityTrail
{
public:
    // The names as the organization state holds them now ("Unknown Company", "System User"
    // when absent); read on the UI thread.
    static VoucherActivityTrail current();

    // Writes the row for `changeType` ("CREATE", "UPDATE", "DELETE"); nothing for a kind
    // without a trail. Never fails; safe on any thread.
    void record(
        const CashVoucherTraits &traits, const QString &changeType, const QString &number) const;

    QString organizationName;
    QString ownerName;
};

} // namespace torvane
