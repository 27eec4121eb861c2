/*
 * Finds vouchers whose number is empty or taken and writes a free one into their rows. Sales and
 * purchases are renumbered in place, while cash and journal vouchers are first split into one list
 * per type and put back in batch order afterwards. Each list gets its own set of taken numbers,
 * filled from the database and extended as the batch is walked, so the order of the batch decides
 * which of two equal vouchers keeps its number.
 */
#include "busy_voucher_renumbering.h"

#include "busy_date.h"
#include "busy_record.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/imports/import_key_store.h"
#include "services/trade/purchase_service.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace torvane {

namespace {

// Both ends count, which gives 899 numbers for each prefix.
constexpr int kFirstNumber = 101;
constexpr int kLastNumber = 999;

QSet<QString> renumberingStoredNumbers(const QString &table, const QString &column,
    const std::optional<QString> &voucherType = std::nullopt)
{
    cloud::Query query = db().from(table);
    query.select(column).eq(QStringLiteral("user_id"), SignedInOwner::requireUserId());
    if (voucherType)
        query.eq(VoucherColumns::voucherType, *voucherType);
    QSet<QString> out;
    for (const Row &row : query.execute()) {
        // Stored rows without a number are left out, as they occupy none.
        const QString number = row.value(column).toString();
        if (!number.isEmpty())
            out.insert(number);
    }
    return out;
}

QString identity(const QString &number)
{
    return number;
}

QString draw(const QString &prefix, const QSet<QString> &taken,
    const std::function<QString(const QString &)> &storedForm)
{
    // All free numbers are gathered before one is picked at random, so a draw cannot hit a taken
    // number and needs no retry. With SL_101 and SL_102 taken, 897 candidates remain. The
    // comparison uses the stored form, but the number is returned as built here.
    QStringList free;
    for (int n = kFirstNumber; n <= kLastNumber; ++n) {
        const QString number = prefix + QString::number(n);
        if (!taken.contains(storedForm(number)))
            free.append(number);
    }
    if (free.isEmpty())
        throw std::runtime_error(
            QStringLiteral("No voucher number is left for %1: %1%2 to %1%3 are all taken")
                .arg(prefix)
                .arg(kFirstNumber)
                .arg(kLastNumber)
                .toStdString());
    return free.at(QRandomGenerator::global()->bounded(int(free.size())));
}

} // namespace

QString BusyVoucherRenumbering::prefixOf(const QString &voucherType)
{
    const QString type = voucherType.toUpper();
    if (type == QLatin1String("PAYMENT"))
        return QStringLiteral("PV_");
    if (type == QLatin1String("RECEIPT"))
        return QStringLiteral("RC_");
    if (type == QLatin1String("CONTRA"))
        return QStringLiteral("CV_");
    // Every other type, an empty one included, falls to the journal prefix.
    return QStringLiteral("JV_");
}

int BusyVoucherRenumbering::renumber(List list, const ImportKeyStore &keys)
{
    const auto storedForm = list.storedForm ? list.storedForm : identity;
    // Stored numbers, numbers earlier batch vouchers keep and numbers handed out.
    QSet<QString> taken = list.stored;
    int handedOut = 0;
    for (Row &record : *list.records) {
        const QString number = BusyRecord::text(record, {list.numberKey, "VchNo"});
        const QString dateText = BusyRecord::text(record, {"voucher_date", "Date"});
        const auto day = BusyDate::read(dateText);
        // This test must come before the duplicate test. The stored number of a voucher imported
        // earlier is probably its own, so it would look like a duplicate, get a new number and no
        // longer be recognised by its saver. A voucher whose date cannot be read skips this test.
        if (day
            && keys.contains(
                list.kind, BusyRecord::text(record, {"VchNo"}, number), day->toString(Qt::ISODate)))
            continue;
        // The first bearer keeps its number. With nothing stored, the numbers 12, 12 and empty
        // leave the first voucher alone and give the other two fresh numbers, so the method
        // returns 2.
        if (!number.isEmpty() && !taken.contains(storedForm(number))) {
            taken.insert(storedForm(number));
            continue;
        }
        const QString fresh = draw(list.prefix, taken, storedForm);
        record.insert(QLatin1String(list.numberKey), fresh);
        // A second copy of the number is kept in step where the row has one, but the key is not
        // added to rows without it.
        if (record.contains(QStringLiteral("voucher_number")))
            record.insert(QStringLiteral("voucher_number"), fresh);
        taken.insert(storedForm(fresh));
        ++handedOut;
        Console::progress(QStringLiteral("Changed duplicate %1 voucher %2 to %3")
                              .arg(list.kind.toLower(), number, fresh));
    }
    return handedOut;
}

int BusyVoucherRenumbering::replaceDuplicateVouchers(
    BusyExport &records, const ImportKeyStore &keys)
{
    int handedOut = 0;
    if (!records.sales.isEmpty())
        handedOut += renumber(
            {&records.sales, QStringLiteral("SALE"), "voucher_number", QStringLiteral("SL_"),
                renumberingStoredNumbers(TradeColumns::sales, TradeColumns::voucherNumber), {}},
            keys);
    if (!records.purchases.isEmpty())
        handedOut += renumber(
            {&records.purchases, QStringLiteral("PURCHASE"), "voucher_number",
                QStringLiteral("PU_"),
                renumberingStoredNumbers(TradeColumns::purchases, TradeColumns::voucherNumber),
                &PurchaseService::storedNumber},
            keys);
    // Each type of cash or journal voucher is numbered on its own, as Busy numbers them.
    QMap<QString, RowList> byType;
    // A QMap walks its keys in sorted order, so the order in which the types first appear is kept
    // apart.
    QList<QString> order;
    for (const Row &voucher : std::as_const(records.vouchers)) {
        const QString type = BusyRecord::text(voucher, {"voucher_type", "type"}).toUpper();
        if (!byType.contains(type))
            order.append(type);
        byType[type].append(voucher);
    }
    for (const QString &type : std::as_const(order))
        handedOut += renumber({&byType[type], type, "voucher_no", prefixOf(type),
                                  renumberingStoredNumbers(VoucherColumns::transactions,
                                      VoucherColumns::voucherNo, type),
                                  {}},
            keys);
    // Back in the batch's order.
    QMap<QString, qsizetype> next;
    // The lists in byType hold copies, so the new numbers reach the batch here. For receipt,
    // payment, receipt, the third voucher takes index 1 of the receipt list. This works because
    // renumber neither adds, removes nor reorders rows, and leaves their type alone. If a draw
    // raises before this loop, the vouchers of the batch are still unchanged.
    for (Row &voucher : records.vouchers) {
        const QString type = BusyRecord::text(voucher, {"voucher_type", "type"}).toUpper();
        voucher = byType[type].at(next[type]++);
    }
    Console::progress(
        QStringLiteral("Replaced %1 duplicate vouchers with prefixed numbers").arg(handedOut));
    return handedOut;
}

} // namespace torvane
