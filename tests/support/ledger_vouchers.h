#pragma once

#include "cloud/client/supabase_service.h"
#include "core/row.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <tuple>

namespace torvane::test {

using VoucherLines = QList<std::tuple<QString, double, double>>;

// A voucher of `type` on `date` with (account, debit, credit) lines matched by name, written
// straight to the books as another program would; the narration goes on the voucher and on its
// lines, as the posting services write it. Returns the voucher's id.
inline qint64 writeLedgerVoucher(const QString &number, const QString &type, const QVariant &date,
    const VoucherLines &lines, const QString &narration = {})
{
    const Row header = db().from("transactions")
                           .insert(Row {{"voucher_no", number}, {"voucher_type", type},
                               {"transaction_date", date}, {"long_narration", narration}})
                           .select("id")
                           .single();
    RowList rows;
    int order = 0;
    for (const auto &[account, debit, credit] : lines)
        rows.append({{"transaction_id", header.value("id")}, {"account", account},
            {"debit_amount", debit}, {"credit_amount", credit}, {"short_narration", narration},
            {"entry_order", order++}});
    db().from("transaction_entries").insert(rows).execute();
    return header.value("id").toLongLong();
}

} // namespace torvane::test
