#pragma once

#include "cloud/client/supabase_service.h"
#include "support/insert_id.h"

#include <QList>

namespace torvane::test {

// A "Duties & Taxes" account; returns its id.
inline qint64 insertTaxAccount(
    const QString &name, const QVariant &nature = {}, const QVariant &gstType = {})
{
    return insertId("accounts",
        Row {{"account_name", name}, {"group_account", "Duties & Taxes"}, {"gst_nature", nature},
            {"gst_type", gstType}});
}

struct GstEntry
{
    QString account;
    double debit;
    double credit;
    bool linked = true; // carries the account's id, found by its trimmed name
};

// A voucher with its entries, straight into the store; returns the voucher's id.
inline qint64 postGstVoucher(const QString &number, const QString &type, const QString &date,
    const QList<GstEntry> &entries, const Row &extra = {})
{
    Row header {{"voucher_no", number}, {"voucher_type", type}, {"transaction_date", date}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        header.insert(it.key(), it.value());
    const qint64 id = insertId("transactions", header);
    int order = 0;
    for (const GstEntry &e : entries) {
        const auto found = db().from("accounts")
                               .select("id")
                               .eq("account_name", e.account.trimmed())
                               .maybeSingle();
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", id}, {"account", e.account},
                {"account_id", e.linked && found ? found->value("id") : QVariant()},
                {"debit_amount", e.debit}, {"credit_amount", e.credit}, {"entry_order", order++}})
            .execute();
    }
    return id;
}

} // namespace torvane::test
