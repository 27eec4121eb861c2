/*
 * Builds the lists of the adjustment centre from rows that other services read. Adjustment entries
 * are joined in memory to their vouchers' dates, shaped into display rows and summed; products are
 * sorted and their opening stock is summed; account balances are filtered by words in their names.
 * The row builder and the balance filter work only on what they are handed and read no store.
 * Money is summed as Money and turned into double for the result.
 */
#include "adjustment_center_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/money.h"
#include "core/row_values.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/transaction_service.h"
#include "services/stock/product_service.h"

#include <QSet>

#include <algorithm>
#include <exception>

namespace torvane {

namespace {

// The voucher dates of the entries' vouchers, by voucher id.
QHash<QString, QString> voucherDates(const RowList &entries, const QString &userId)
{
    QVariantList ids;
    // Each voucher is asked for once, however many entries share it. Ids are compared as text,
    // while the list keeps the original variant for the query.
    QSet<QString> seen;
    for (const Row &entry : entries) {
        const QString id = RowValues::text(entry, VoucherColumns::transactionId);
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids.append(entry.value(VoucherColumns::transactionId));
        }
    }
    QHash<QString, QString> dates;
    // No entry names a voucher, so there is nothing to look up and the query is spared.
    if (ids.isEmpty())
        return dates;
    for (const Row &voucher : SignedInOwner::from(VoucherColumns::transactions, userId)
                                  .select(QStringLiteral("id, transaction_date"))
                                  .in(VoucherColumns::id, ids)
                                  .execute())
        dates.insert(RowValues::text(voucher, VoucherColumns::id),
            RowValues::text(voucher, VoucherColumns::transactionDate));
    return dates;
}

// Takes entry_id when the row has one, else the row's id column.
QString entryId(const Row &entry)
{
    const QString id = RowValues::text(entry, "entry_id");
    return id.isEmpty() ? RowValues::text(entry, VoucherColumns::id) : id;
}

} // namespace

// Works in two passes, because a credit line may come before the debit line whose account it must
// show. If voucher 7 has a credit of 500 on Capital followed by a debit of 500 on Cash, both rows
// get Cash as debitAccount.
RowList AdjustmentCenterService::adjustmentRows(
    const RowList &entries, const QHash<QString, QString> &dates)
{
    // The first debited line of each voucher, in the order the entries came.
    QHash<QString, QString> debited;
    for (const Row &entry : entries) {
        const QString id = RowValues::text(entry, VoucherColumns::transactionId);
        // Entries without a voucher id are kept out; they would otherwise share the empty key and
        // show one another's account. A debit of zero does not count as a debited line.
        if (!id.isEmpty() && !debited.contains(id)
            && RowValues::money(entry, VoucherColumns::debitAmount) > Money())
            debited.insert(id, RowValues::text(entry, VoucherColumns::account));
    }
    RowList rows;
    rows.reserve(entries.size());
    for (const Row &entry : entries) {
        const QString id = RowValues::text(entry, VoucherColumns::transactionId);
        // Empty when the voucher has no debited line among these entries or the entry has no
        // voucher; the row then shows the unknown account.
        const QString debitAccount = debited.value(id);
        // Only a null narration gets the standard text; an empty string that is not null stays
        // empty.
        const QVariant narration = entry.value(VoucherColumns::shortNarration);
        rows.append(Row {
            {QStringLiteral("voucherNo"),
                QStringLiteral("ADJ-") + (id.isEmpty() ? entryId(entry) : id)},
            {QStringLiteral("date"), dates.value(id)},
            {QStringLiteral("account"), RowValues::text(entry, VoucherColumns::account)},
            {QStringLiteral("debitAccount"),
                debitAccount.isEmpty() ? QString::fromLatin1(unknownAccount) : debitAccount},
            {QStringLiteral("debitAmount"),
                RowValues::money(entry, VoucherColumns::debitAmount).toDouble()},
            {QStringLiteral("creditAmount"),
                RowValues::money(entry, VoucherColumns::creditAmount).toDouble()},
            {QStringLiteral("narration"),
                narration.isNull() ? QStringLiteral("Opening balance adjustment")
                                   : narration.toString()},
        });
    }
    return rows;
}

AdjustmentCenterService::Adjustments AdjustmentCenterService::adjustments()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || !SupabaseService::isAuthenticated())
        return {};
    const RowList entries = TransactionService::getAdjustmentAccountEntries();
    Console::print(QStringLiteral("Found %1 adjustment transactions").arg(entries.size()));
    try {
        Adjustments out {adjustmentRows(entries, voucherDates(entries, *userId)), 0.0};
        Money total;
        // Debits of 500 and 200 against a credit of 300 give 400; the total is negative when the
        // credits outweigh the debits.
        for (const Row &entry : entries)
            total += RowValues::money(entry, VoucherColumns::debitAmount)
                - RowValues::money(entry, VoucherColumns::creditAmount);
        out.openingBalance = total.toDouble();
        return out;
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error loading adjustment transactions: %1").arg(error.what()));
        // A failed date lookup empties the whole result, rows and total alike, rather than giving
        // rows without dates.
        return {};
    }
}

AdjustmentCenterService::OpeningStock AdjustmentCenterService::openingStock()
{
    OpeningStock out {ProductService::getAllProducts(), 0.0, 0.0};
    // The store gives products in no set order; the list reads by name.
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const Row &a, const Row &b) {
        // Names that differ only in case compare equal, and the stable sort leaves them in the
        // order they arrived.
        return RowValues::text(a, "product_name").toLower()
            < RowValues::text(b, "product_name").toLower();
    });
    Money value;
    for (const Row &product : out.rows) {
        out.units += product.value(QStringLiteral("opening_stock_units")).toDouble();
        value += RowValues::money(product, "opening_stock_units_value");
    }
    out.value = value.toDouble();
    return out;
}

// Matching ignores case and finds the word anywhere in the text. An account named "Opening Cash"
// passes in any group, and any account passes in a group named "Balance Adjustments". "Bank
// Balance" in the group "Bank" does not, since "balance" is looked for in the group only.
bool AdjustmentCenterService::holdsOpeningBalance(const Row &balanceRow)
{
    const QString group = RowValues::text(balanceRow, "groupAccount").toLower();
    const QString name = RowValues::text(balanceRow, "accountName").toLower();
    return group.contains(QStringLiteral("opening")) || name.contains(QStringLiteral("opening"))
        || group.contains(QStringLiteral("balance"));
}

// Filters without sorting, so the accounts keep the order in which the ledger service gives them.
RowList AdjustmentCenterService::openingBalanceAccounts()
{
    RowList out;
    for (const Row &row :
        AccountLedgerService::getAllAccountsBalance(QStringLiteral("AdjustmentCenter")))
        if (holdsOpeningBalance(row))
            out.append(row);
    return out;
}

} // namespace torvane
