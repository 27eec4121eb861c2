/*
 * Thins out a batch by key and compares what is left with the signed-in user's stored rows. The
 * removal half works on the records alone: each public method chooses field names, and one shared
 * filter keeps the first record of each key. The look-up half loads a table's names or numbers
 * once into a set and tests every record against it; vouchers are also tested against the import
 * keys. It only reports and changes neither the batch nor the books.
 */
#include "busy_duplicate_checker.h"

#include "busy_date.h"
#include "busy_record.h"
#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/imports/import_key_store.h"
#include "services/trade/purchase_service.h"

#include <QSet>

#include <functional>

namespace torvane {

namespace {

// Walks the records in order, so the survivors keep their sequence. The caller passes the key that
// stands for "nothing to go by", because a composed key is not empty even when its parts are.
RowList keepFirst(const RowList &records, const std::function<QString(const Row &)> &keyOf,
    const QString &emptyKey)
{
    RowList out;
    QSet<QString> seen;
    for (const Row &record : records) {
        const QString key = keyOf(record);
        if (key == emptyKey || seen.contains(key))
            continue;
        seen.insert(key);
        out.append(record);
    }
    return out;
}

RowList byName(const RowList &records, std::initializer_list<const char *> keys)
{
    // The captured list only refers to an array that lives as long as the caller's call. That
    // holds because keepFirst uses the function before returning; storing it for later would leave
    // it dangling.
    return keepFirst(
        records, [keys](const Row &record) { return BusyRecord::text(record, keys).toLower(); },
        QString());
}

RowList byNumberAndDate(const RowList &records, std::initializer_list<const char *> numberKeys,
    std::initializer_list<const char *> dateKeys)
{
    return keepFirst(
        records,
        [=](const Row &record) {
            // Number "S-12" dated "05-04-2024" gives "s-12-05-04-2024". The date is compared as
            // text, so the same day written in another form makes a different key.
            return (BusyRecord::text(record, numberKeys) + QLatin1Char('-')
                + BusyRecord::text(record, dateKeys))
                .toLower();
        },
        QStringLiteral("-"));
}

// The lower-cased values of one column of the user's rows.
QSet<QString> storedNames(const QString &table, const QString &column)
{
    QSet<QString> out;
    const RowList rows
        = SignedInOwner::from(table, SignedInOwner::requireUserId()).select(column).execute();
    for (const Row &row : rows)
        out.insert(row.value(column).toString().toLower());
    return out;
}

// Numbers keep their case, unlike names, so the comparison in findVouchers is exact.
QSet<QString> storedNumbers(const QString &table)
{
    QSet<QString> out;
    const RowList rows = SignedInOwner::from(table, SignedInOwner::requireUserId())
                             .select(TradeColumns::voucherNumber)
                             .execute();
    for (const Row &row : rows)
        out.insert(row.value(TradeColumns::voucherNumber).toString());
    return out;
}

void findMasters(QList<BusyDuplicateChecker::Found> &out, const QString &label,
    const RowList &records, std::initializer_list<const char *> keys, const QString &table,
    const QString &column)
{
    // Saves the query when the batch has no records of this kind.
    if (records.isEmpty())
        return;
    const QSet<QString> stored = storedNames(table, column);
    QStringList items;
    for (const Row &record : records) {
        // The name is reported as the record spells it; only the comparison is lower-cased.
        const QString name = BusyRecord::text(record, keys);
        if (!name.isEmpty() && stored.contains(name.toLower()))
            items.append(name);
    }
    if (!items.isEmpty())
        out.append({label, items});
}

void findVouchers(QList<BusyDuplicateChecker::Found> &out, const QString &label,
    const RowList &records, const QString &kind, const QString &table,
    const std::function<QString(const QString &)> &storedForm, const ImportKeyStore &keys)
{
    if (records.isEmpty())
        return;
    const QSet<QString> stored = storedNumbers(table);
    QStringList items;
    for (const Row &record : records) {
        const QString number = BusyRecord::text(record, {"voucher_number", "VchNo"});
        const QString date = BusyRecord::text(record, {"voucher_date", "Date"});
        if (number.isEmpty())
            continue;
        // An unreadable date rules out the key look-up, which needs an ISO day. The record can
        // then be found only by its stored number.
        const auto day = BusyDate::read(date);
        const bool imported = day
            && keys.contains(
                kind, BusyRecord::text(record, {"VchNo"}, number), day->toString(Qt::ISODate));
        // Either sign is enough. The stored number is matched whatever its date, while the import
        // key also needs the same day. A hit is listed as "12 (05-04-2024)", with the date as the
        // record wrote it.
        if (imported || stored.contains(storedForm(number)))
            items.append(QStringLiteral("%1 (%2)").arg(number, date));
    }
    if (!items.isEmpty())
        out.append({label, items});
}

} // namespace

RowList BusyDuplicateChecker::removeDuplicateGroups(const RowList &groups)
{
    return byName(groups, {"groupName", "group_name", "name"});
}

RowList BusyDuplicateChecker::removeDuplicateAccounts(const RowList &accounts)
{
    return byName(accounts, {"accountName", "account_name", "name"});
}

RowList BusyDuplicateChecker::removeDuplicateProductMaps(const RowList &products)
{
    return byName(products, {"name", "itemName"});
}

RowList BusyDuplicateChecker::removeDuplicateMaterialCenters(const RowList &centres)
{
    return byName(centres, {"name", "centerName"});
}

RowList BusyDuplicateChecker::removeDuplicateSales(const RowList &sales)
{
    return byNumberAndDate(sales, {"voucher_number", "VchNo"}, {"voucher_date", "Date"});
}

RowList BusyDuplicateChecker::removeDuplicatePurchases(const RowList &purchases)
{
    // Purchases accept two more spellings, vch_no and date, than sales do.
    return byNumberAndDate(
        purchases, {"voucher_number", "VchNo", "vch_no"}, {"voucher_date", "Date", "date"});
}

// Replaces six lists in place. Brokers, units, returns, notes, stock journals and the cash
// vouchers stay as they were read.
void BusyDuplicateChecker::removeDuplicates(BusyExport &records)
{
    records.groups = removeDuplicateGroups(records.groups);
    records.accounts = removeDuplicateAccounts(records.accounts);
    records.products = removeDuplicateProductMaps(records.products);
    records.materialCenters = removeDuplicateMaterialCenters(records.materialCenters);
    records.sales = removeDuplicateSales(records.sales);
    records.purchases = removeDuplicatePurchases(records.purchases);
}

QList<BusyDuplicateChecker::Found> BusyDuplicateChecker::findDuplicates(
    const BusyExport &records, const ImportKeyStore &keys)
{
    QList<Found> out;
    findMasters(out, QStringLiteral("Products"), records.products, {"name", "itemName"},
        QStringLiteral("products"), QStringLiteral("product_name"));
    findMasters(out, QStringLiteral("Accounts"), records.accounts,
        {"accountName", "account_name", "name"}, QStringLiteral("accounts"),
        QStringLiteral("account_name"));
    findMasters(out, QStringLiteral("Groups"), records.groups, {"groupName", "group_name", "name"},
        QStringLiteral("group_accounts"), QStringLiteral("group_name"));
    findMasters(out, QStringLiteral("Brokers"), records.brokers, {"name", "printName"},
        QStringLiteral("brokers"), QStringLiteral("broker_name"));
    // A purchase number goes through PurchaseService::storedNumber before it is compared, whereas
    // a sale number is compared unchanged.
    findVouchers(out, QStringLiteral("Purchase Vouchers"), records.purchases,
        QStringLiteral("PURCHASE"), TradeColumns::purchases, &PurchaseService::storedNumber, keys);
    findVouchers(
        out, QStringLiteral("Sales Vouchers"), records.sales, QStringLiteral("SALE"),
        TradeColumns::sales, [](const QString &number) { return number; }, keys);
    return out;
}

// Counts items, not kinds: two products and three sales vouchers make 5.
int BusyDuplicateChecker::total(const QList<Found> &found)
{
    int sum = 0;
    for (const Found &kind : found)
        sum += int(kind.items.size());
    return sum;
}

} // namespace torvane
