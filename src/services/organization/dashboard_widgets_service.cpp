/*
 * Builds the dashboard's voucher cards from the signed-in account's own rows. The sales and
 * purchase cards share one loader, told by a `Kind` which table, party column and list key to use,
 * and each has its own one-entry cache. The loader answers from the cache while it is young, reads
 * the store otherwise, and turns back to the cache when the read fails. The recent vouchers and
 * the customer count use no cache and let a failed read raise. One mutex covers the caches and the
 * clock, and it is not held during a read of the store.
 */
#include "dashboard_widgets_service.h"

#include "cloud/client/supabase_service.h"
#include "core/context_store.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/reports/group_ledger_service.h"

#include <QHash>
#include <QMutex>

#include <exception>
#include <optional>
#include <stdexcept>

namespace torvane {

namespace {

// One slot for the last successful load. A load for another account or organization overwrites it,
// so switching back reads the store again.
struct Cache
{
    std::optional<Row> figures;
    QDateTime storedAt;
    QString userId;
    QString organizationId;

    // Tests whose figures these are, not how old they are. An empty user never matches, so nobody
    // gets cached figures while signed out.
    bool holdsFor(const QString &user, const QString &organization) const
    {
        return !user.isEmpty() && figures && userId == user && organizationId == organization;
    }
};

// Table and column names are held by reference, so the strings a `Kind` is built from must outlive
// it.
struct Kind
{
    const QString &table;
    const QString &partyColumn;
    const char *unknownParty;
    const char *listKey;
};

const Kind kSales {TradeColumns::sales, TradeColumns::account, "Unknown Party", "lastThreeSales"};
const Kind kPurchases {
    TradeColumns::purchases, TradeColumns::party, "Unknown Supplier", "lastThreePurchases"};

// Not recursive: code that runs under it, such as `now()`, must not lock it again.
QMutex cacheMutex;

// Both caches and the time source last as long as the application context.
struct Held
{
    Cache sales;
    Cache purchases;
    DashboardWidgetsService::Clock clock;
};

Held &held()
{
    return ContextStore::current().get<Held>();
}

// `load` calls this with the mutex held, so it takes no lock itself, and a clock passed to
// `setClock` must not call back into `setClock` or `clearCache`.
QDateTime now()
{
    const DashboardWidgetsService::Clock &clock = held().clock;
    return clock ? clock() : QDateTime::currentDateTime();
}

Row load(const Kind &kind, Cache &cache, const QString &organizationId)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    {
        QMutexLocker lock(&cacheMutex);
        // The age counts whole seconds from the end of the load: at 299 the cached figures are
        // returned, at 300 the store is read again.
        if (cache.holdsFor(userId, organizationId)
            && cache.storedAt.secsTo(now()) < DashboardWidgetsService::kCacheSeconds)
            return *cache.figures;
    }
    try {
        // Thrown inside the `try` so that a signed-out call ends like a failed read: no cache
        // matches an empty user, and the caller gets an empty list with `error`.
        if (userId.isEmpty())
            throw std::runtime_error("User not authenticated");
        // The latest three are chosen by when the rows were created, not by voucher date, so a
        // backdated voucher entered today comes first.
        const RowList rows = SignedInOwner::from(kind.table, userId)
                                 .select(QString("%1, total_amount, voucher_date, voucher_number")
                                             .arg(kind.partyColumn))
                                 .order(TradeColumns::createdAt, cloud::Order::Desc)
                                 .limit(3)
                                 .execute();
        QVariantList entries;
        for (const Row &row : rows) {
            // Only a null takes the fallback; an empty string in the row stays empty.
            const auto textOr = [&row](const QString &column, const char *fallback) {
                const QVariant value = row.value(column);
                return value.isNull() ? QString(fallback) : value.toString();
            };
            const QVariant amount = row.value(TradeColumns::totalAmount);
            entries.append(Row {{"partyName", textOr(kind.partyColumn, kind.unknownParty)},
                {"amount", amount.isNull() ? 0.0 : amount.toDouble()},
                {"voucherNumber", textOr(TradeColumns::voucherNumber, "N/A")},
                {"date", textOr(TradeColumns::voucherDate, "")}});
        }
        const Row figures {{kind.listKey, entries}, {"lastUpdated", DateFormat::isoLocalNow()}};
        // Locked only once the rows are in, so a slow read does not hold up the other card. If
        // anything throws here, this lock is released before the handler takes its own.
        QMutexLocker lock(&cacheMutex);
        cache = Cache {figures, now(), userId, organizationId};
        return figures;
    } catch (const std::exception &error) {
        QMutexLocker lock(&cacheMutex);
        // Another account's or organization's figures are never shown, whatever their age.
        if (cache.holdsFor(userId, organizationId))
            return *cache.figures;
        // The list key is present here too, so a card can read its list without looking at `error`
        // first.
        return Row {{kind.listKey, QVariantList {}}, {"lastUpdated", DateFormat::isoLocalNow()},
            {"error", QString::fromUtf8(error.what())}};
    }
}

} // namespace

Row DashboardWidgetsService::getSalesPerformance(const QString &organizationId)
{
    return load(kSales, held().sales, organizationId);
}

Row DashboardWidgetsService::getPurchasePerformance(const QString &organizationId)
{
    return load(kPurchases, held().purchases, organizationId);
}

RowList DashboardWidgetsService::getRecentTransactions(int count)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    // The id settles the order of vouchers with the same date, so the limit cuts at the same place
    // on each read.
    const RowList vouchers
        = SignedInOwner::from(VoucherColumns::transactions, *userId)
              .select("id, voucher_type, total_debit, transaction_date, created_at, voucher_no")
              .order(VoucherColumns::transactionDate, cloud::Order::Desc)
              .order(VoucherColumns::id, cloud::Order::Desc)
              .limit(count)
              .execute();
    QVariantList ids;
    for (const Row &voucher : vouchers)
        ids.append(voucher.value(VoucherColumns::id));
    // Every line of the vouchers in one read; the first by line order names the party.
    QHash<qint64, QString> parties;
    // Without vouchers there is nothing to look up, and the second read is skipped.
    if (!ids.isEmpty()) {
        for (const Row &line : SignedInOwner::from(VoucherColumns::transactionEntries, *userId)
                                   .select("transaction_id, account")
                                   .in(VoucherColumns::transactionId, ids)
                                   .order(VoucherColumns::entryOrder, cloud::Order::Asc)
                                   .order(VoucherColumns::id, cloud::Order::Asc)
                                   .execute()) {
            const qint64 voucher = line.value(VoucherColumns::transactionId).toLongLong();
            const QString account = line.value(VoucherColumns::account).toString();
            // Lines come in entry order, so the first account stored for a voucher stays. Blank
            // accounts are passed over: lines "", "Cash", "Sales" give "Cash".
            if (!parties.contains(voucher) && !account.isEmpty())
                parties.insert(voucher, account);
        }
    }
    RowList out;
    for (const Row &voucher : vouchers) {
        const QString type = voucher.value(VoucherColumns::voucherType).toString();
        // The type stands in when no line named an account; an empty type then becomes
        // "Transaction" below.
        QString party = parties.value(voucher.value(VoucherColumns::id).toLongLong(), type);
        if (party.isEmpty())
            party = QStringLiteral("Transaction");
        const QVariant date = voucher.value(VoucherColumns::transactionDate);
        out.append(Row {{"party_name", party},
            {"total_amount", voucher.value(VoucherColumns::totalDebit).toDouble()},
            {"date", date.isNull() ? voucher.value(VoucherColumns::createdAt) : date},
            {"transaction_type", voucher.value(VoucherColumns::voucherType)},
            {"voucher_number", voucher.value(VoucherColumns::voucherNo)}});
    }
    return out;
}

int DashboardWidgetsService::countActiveCustomers()
{
    int active = 0;
    // The test is on entries, not on the balance, so a customer whose account has been settled to
    // zero still counts.
    for (const AccountBalanceKeeper::Totals &totals :
        GroupLedgerService::totalsInGroup(QStringLiteral("Sundry Debtors")))
        active += totals.transactions > 0 ? 1 : 0;
    return active;
}

// Cached figures keep the time the former clock gave them, so their age is measured against the
// new one until `clearCache` is called.
void DashboardWidgetsService::setClock(Clock source)
{
    QMutexLocker lock(&cacheMutex);
    held().clock = std::move(source);
}

// Drops the figures with their owner and time, but leaves the clock in place.
void DashboardWidgetsService::clearCache()
{
    QMutexLocker lock(&cacheMutex);
    held().sales = {};
    held().purchases = {};
}

} // namespace torvane
