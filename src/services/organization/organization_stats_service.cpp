/*
 * Counts and adds up the signed-in account's books for display. getOrganizationStats merges the
 * voucher counts, the account counts and fields of the organization map it is handed into one Row;
 * the financial summary and the stored record are separate calls. For counts and sums the
 * organization id only decides whether to query at all, since the queries are given the user id
 * instead. Errors are caught and logged inside each function, so callers cannot tell a failure
 * from an organization without data.
 */
#include "organization_stats_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "core/zamko_logger.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_service.h"
#include "services/organization/organization_data_preview.h"

#include <QSet>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

constexpr const char *kTag = "OrganizationStats";

// Payments, receipts and journals share one table and are told apart by the type column, unlike
// sales and purchases, which have a table each.
qint64 vouchersOfType(const QString &userId, const char *type)
{
    return SignedInOwner::from(VoucherColumns::transactions, userId)
        .eq(VoucherColumns::voucherType, type)
        .count();
}

// The sum over every matching row; a value that is not a number counts 0.
Money total(const QString &userId, const QString &table, const QString &column,
    const char *voucherType = nullptr)
{
    auto query = SignedInOwner::from(table, userId).select(column);
    // The result of eq is not used, so the filter counts on eq changing this query in place.
    if (voucherType)
        query.eq(VoucherColumns::voucherType, voucherType);
    Money sum;
    for (const Row &row : query.execute()) {
        bool ok = false;
        const double value = row.value(column).toString().toDouble(&ok);
        if (ok)
            sum += Money::fromDouble(value);
    }
    return sum;
}

} // namespace

// The keys must match those getVoucherCounts returns on success, because pages read the same Row
// either way.
Row OrganizationStatsService::defaultVoucherCounts()
{
    return Row {{"totalSalesVouchers", 0}, {"totalPurchaseVouchers", 0},
        {"totalPaymentVouchers", 0}, {"totalReceiptVouchers", 0}, {"totalJournalVouchers", 0},
        {"totalVouchers", 0}};
}

// The nested group map is present but empty, so a reader can walk it without a special case.
Row OrganizationStatsService::defaultAccountCounts()
{
    return Row {{"totalAccounts", 0}, {"bankAccounts", 0}, {"cashAccounts", 0},
        {"sundryCreditors", 0}, {"sundryDebtors", 0}, {"otherAccounts", 0},
        {"accountGroupCounts", Row {}}};
}

Row OrganizationStatsService::getVoucherCounts(const QString &organizationId)
{
    if (organizationId.isEmpty())
        return defaultVoucherCounts();
    try {
        // Fetched inside the try, so an exception raised here also ends in the zero counts.
        const QString userId = SignedInOwner::requireUserId();
        const qint64 sales = SignedInOwner::from(TradeColumns::sales, userId).count();
        const qint64 purchases = SignedInOwner::from(TradeColumns::purchases, userId).count();
        const qint64 payments = vouchersOfType(userId, "PAYMENT");
        const qint64 receipts = vouchersOfType(userId, "RECEIPT");
        const qint64 journals = vouchersOfType(userId, "JOURNAL");
        // The total is the sum of the five counts, not a query of its own, so a transaction of
        // another type is not in it.
        return Row {{"totalSalesVouchers", sales}, {"totalPurchaseVouchers", purchases},
            {"totalPaymentVouchers", payments}, {"totalReceiptVouchers", receipts},
            {"totalJournalVouchers", journals},
            {"totalVouchers", sales + purchases + payments + receipts + journals}};
    } catch (const std::exception &error) {
        ZamkoLogger::error(QString("Error getting voucher counts: %1").arg(error.what()), kTag);
        // One failed count discards those already read; the result is complete or all zeros.
        return defaultVoucherCounts();
    }
}

Row OrganizationStatsService::getAccountCounts(const QString &organizationId)
{
    try {
        // An empty id gives an empty list, which runs through the same code below and comes out as
        // zeros.
        const RowList accounts
            = organizationId.isEmpty() ? RowList {} : AccountService::getAccounts();
        QSet<QString> seen;
        Row groups;
        int total = 0;
        for (const Row &account : accounts) {
            const QVariant name = account.value("account_name");
            // Each account name counts once, under the group of the first row that carries it.
            // Rows without a name are not counted.
            if (name.isNull() || seen.contains(name.toString()))
                continue;
            seen.insert(name.toString());
            const QVariant group = account.value("group_account");
            // A null group is counted under "Other" in the group map. That is narrower than
            // otherAccounts below, which also takes in named groups.
            const QString key = group.isNull() ? QStringLiteral("Other") : group.toString();
            groups.insert(key, groups.value(key).toInt() + 1);
            ++total;
        }
        Row counts {{"totalAccounts", total},
            {"bankAccounts", groups.value("Bank Accounts").toInt()},
            {"cashAccounts", groups.value("Cash-in-hand").toInt()},
            {"sundryCreditors", groups.value("Sundry Creditors").toInt()},
            {"sundryDebtors", groups.value("Sundry Debtors").toInt()},
            {"accountGroupCounts", groups}};
        // Whatever is left after the four named groups: with 10 accounts, of which 2 bank, 1 cash,
        // 3 creditors and 2 debtors, this is 2.
        counts.insert("otherAccounts",
            total - counts.value("bankAccounts").toInt() - counts.value("cashAccounts").toInt()
                - counts.value("sundryCreditors").toInt() - counts.value("sundryDebtors").toInt());
        return counts;
    } catch (const std::exception &error) {
        ZamkoLogger::error(QString("Error getting account counts: %1").arg(error.what()), kTag);
        return defaultAccountCounts();
    }
}

Row OrganizationStatsService::getOrganizationStats(
    const QString &organizationId, const Row &organization)
{
    Row stats = getVoucherCounts(organizationId);
    // Merges the whole map into the voucher counts. The two sets share no key, so nothing is
    // overwritten.
    stats.insert(getAccountCounts(organizationId));
    // The fallback stands in for a missing or null value only.
    const auto text = [&organization](const char *key, const QString &fallback) {
        const QVariant value = organization.value(key);
        return value.isNull() ? fallback : value.toString();
    };
    stats.insert("organizationName", text("organizationName", "Unknown Organization"));
    stats.insert("organizationId", text("organizationId", ""));
    stats.insert("enableGST", organization.value("enableGST").toBool());
    stats.insert("gstinNumber", text("gstinNumber", ""));
    stats.insert("country", text("country", ""));
    stats.insert("state", text("state", ""));
    return stats;
}

Row OrganizationStatsService::getOrganizationRecord(const QString &organizationId)
{
    if (organizationId.isEmpty())
        return {};
    try {
        const RowList rows
            = SignedInOwner::from("organizations_metadata", SignedInOwner::requireUserId())
                  .select("*")
                  .eq("kbz_id", organizationId)
                  .limit(1)
                  .execute();
        // No matching row and a failed read both give an empty Row; only the log tells them apart.
        return rows.isEmpty() ? Row {} : OrganizationDataPreview::companyMap(rows.first());
    } catch (const std::exception &error) {
        ZamkoLogger::error(
            QString("Error reading the organization record: %1").arg(error.what()), kTag);
        return {};
    }
}

Row OrganizationStatsService::getFinancialSummary(const QString &organizationId)
{
    // All four keys are set from the start, so an early return or a skipped sum still leaves a
    // zero to read.
    Row summary {{"totalSalesAmount", 0.0}, {"totalPurchaseAmount", 0.0},
        {"totalPaymentAmount", 0.0}, {"totalReceiptAmount", 0.0}};
    if (organizationId.isEmpty())
        return summary;
    try {
        const QString userId = SignedInOwner::requireUserId();
        summary.insert("totalSalesAmount",
            total(userId, TradeColumns::sales, TradeColumns::totalAmount).toDouble());
        // Purchases have a try of their own: if this sum fails, its amount stays 0.0 and the
        // payments and receipts are still added up. An error in one of the other sums ends the
        // whole summary.
        try {
            summary.insert("totalPurchaseAmount",
                total(userId, TradeColumns::purchases, TradeColumns::totalAmount).toDouble());
        } catch (const std::exception &error) {
            ZamkoLogger::error(
                QString("Error getting financial summary: %1").arg(error.what()), kTag);
        }
        // Payments are summed from the debit column and receipts from the credit column of the
        // same table.
        summary.insert("totalPaymentAmount",
            total(userId, VoucherColumns::transactions, VoucherColumns::totalDebit, "PAYMENT")
                .toDouble());
        summary.insert("totalReceiptAmount",
            total(userId, VoucherColumns::transactions, VoucherColumns::totalCredit, "RECEIPT")
                .toDouble());
        return summary;
    } catch (const std::exception &error) {
        ZamkoLogger::error(QString("Error getting financial summary: %1").arg(error.what()), kTag);
        // Built afresh because summary may already hold the sales and purchase amounts at this
        // point.
        return Row {{"totalSalesAmount", 0.0}, {"totalPurchaseAmount", 0.0},
            {"totalPaymentAmount", 0.0}, {"totalReceiptAmount", 0.0}};
    }
}

} // namespace torvane
