#include "sales_service.h"

#include "cloud/cloud_error.h"
#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "services/ledger/account_resolver.h"
#include "services/ledger/voucher_writer.h"
#include "services/stock/centralized_stock_service.h"

#include <QThread>
#include <QUuid>

#include <stdexcept>

namespace torvane {

using cloud::Order;

namespace {

const QString kSales = QStringLiteral("sales");
const QString kItems = QStringLiteral("sale_items");
const QString kSundries = QStringLiteral("sale_bill_sundry");

QVariant textOr(const Row &map, const char *key, const QVariant &fallback = QString())
{
    const QString k = QString::fromLatin1(key);
    return map.contains(k) ? map.value(k) : fallback;
}

QVariant firstOf(const Row &map, std::initializer_list<const char *> keys, const QVariant &fallback)
{
    for (const char *key : keys) {
        const QString k = QString::fromLatin1(key);
        if (map.contains(k) && !map.value(k).isNull())
            return map.value(k);
    }
    return fallback;
}

Row headerOf(const QString &userId, const QString &party, const QVariant &partyId,
    const Row &eInvoice, const Row &eWayBill, const QString &gstNature,
    const QString &materialCentre, const QString &notes, const Row &transport,
    const QDateTime &date, const QString &number, Money items, Money sundries,
    const QVariant &yearId)
{
    return {
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("voucher_number"), number},
        {QStringLiteral("voucher_date"), date.date().toString(Qt::ISODate)},
        {QStringLiteral("account"), party},
        {QStringLiteral("account_id"), partyId},
        {QStringLiteral("mat_centre"), materialCentre},
        {QStringLiteral("gst_nature"), gstNature},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("total_amount"), (items + sundries).toDouble()},
        {QStringLiteral("total_item_amount"), items.toDouble()},
        {QStringLiteral("total_bs_amount"), sundries.toDouble()},
        {QStringLiteral("financial_year_id"), yearId},
        {QStringLiteral("eway_bill_no"), textOr(eWayBill, "ewayBillNo")},
        {QStringLiteral("einvoice_no"), textOr(eInvoice, "einvoiceNo")},
        {QStringLiteral("einvoice_irn"), textOr(eInvoice, "einvoiceIRN")},
        {QStringLiteral("einvoice_date"), textOr(eInvoice, "einvoiceDate")},
        {QStringLiteral("einvoice_qr_code"), textOr(eInvoice, "einvoiceQRCode")},
        {QStringLiteral("einv_ack_no"), textOr(eInvoice, "einvAckNo")},
        {QStringLiteral("einv_ack_date"), textOr(eInvoice, "einvAckDate")},
        {QStringLiteral("eway_bill_date"), textOr(eWayBill, "ewayBillDate")},
        {QStringLiteral("eway_bill_expiry"), textOr(eWayBill, "ewayBillExpiry")},
        {QStringLiteral("transporter_name"), textOr(transport, "transporterName")},
        {QStringLiteral("transport_id"), textOr(transport, "transportId", QVariant())},
        {QStringLiteral("vehicle_no"), textOr(transport, "vehicleNo")},
        {QStringLiteral("lr_no"), textOr(transport, "lrNo")},
        {QStringLiteral("lr_date"), textOr(transport, "lrDate")},
        {QStringLiteral("broker_name"), textOr(transport, "brokerName")},
        {QStringLiteral("broker_number"),
            firstOf(transport, {"brokerNumber", "brokerMobile"}, QString())},
        {QStringLiteral("driver_name"), textOr(transport, "driverName")},
        {QStringLiteral("driver_number"), textOr(transport, "driverNumber")},
        {QStringLiteral("pin_code"), textOr(transport, "pinCode")},
        {QStringLiteral("distance"), textOr(transport, "distance")},
        {QStringLiteral("dispatch_from"), textOr(transport, "dispatchFrom")},
        {QStringLiteral("dispatch_to"), textOr(transport, "dispatchTo")},
        {QStringLiteral("billing_party_name"), textOr(transport, "billingPartyName")},
        {QStringLiteral("billing_address1"), textOr(transport, "billingAddress1")},
        {QStringLiteral("billing_address2"), textOr(transport, "billingAddress2")},
        {QStringLiteral("billing_gst_no"), textOr(transport, "billingGSTNo")},
        {QStringLiteral("billing_pan"), textOr(transport, "billingPAN")},
        {QStringLiteral("billing_state"), textOr(transport, "billingState")},
        {QStringLiteral("dealer_type"),
            textOr(transport, "dealerType", QStringLiteral("Registered"))},
        {QStringLiteral("party_state"), textOr(transport, "partyState")},
        {QStringLiteral("party_state_code"), textOr(transport, "partyStateCode")},
        {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
    };
}

// The user's vouchers of the sale, found by its id and, for vouchers written before the id was
// linked, by its number.
void removeVouchersOf(const QString &saleId, const QString &voucherNumber, const QString &userId)
{
    QStringList done;
    auto removeAll = [&](const RowList &rows) {
        for (const Row &row : rows) {
            const QString id = row.value(QStringLiteral("id")).toString();
            if (done.contains(id))
                continue;
            done.append(id);
            VoucherWriter::remove(id, userId, VoucherWriter::Upkeep::TakeBack);
        }
    };
    removeAll(db().from(QStringLiteral("transactions"))
                  .select(QStringLiteral("id"))
                  .eq(QStringLiteral("user_id"), userId)
                  .eq(QStringLiteral("sale_id"), AccountResolver::idOrNull(saleId))
                  .execute());
    if (!voucherNumber.isEmpty()) {
        removeAll(db().from(QStringLiteral("transactions"))
                      .select(QStringLiteral("id"))
                      .eq(QStringLiteral("user_id"), userId)
                      .eq(QStringLiteral("voucher_type"), QStringLiteral("SALE"))
                      .eq(QStringLiteral("voucher_no"), voucherNumber)
                      .execute());
    }
}

} // namespace

QString SalesService::generateUniqueVoucherNumber(const QString &base, const QString &userId)
{
    QString candidate = base;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const qint64 taken = db().from(QStringLiteral("transactions"))
                                 .select(QStringLiteral("id"))
                                 .eq(QStringLiteral("user_id"), userId)
                                 .eq(QStringLiteral("voucher_no"), candidate)
                                 .count();
        if (taken == 0) {
            if (attempt > 0)
                Console::progress(
                    QStringLiteral("Generated unique voucher: %1 → %2").arg(base, candidate));
            return candidate;
        }
        candidate = base + QLatin1Char('_')
            + QString::number(QDateTime::currentMSecsSinceEpoch() + attempt + 1);
        QThread::msleep(1);
    }
    const QString fallback
        = base + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    Console::progress(QStringLiteral("Fallback voucher (UUID): %1 → %2").arg(base, fallback));
    return fallback;
}

Row SalesService::saveSale(const QString &party, const RowList &billSundries,
    const Row &organization, const Row &eInvoice, const Row &eWayBill, const QString &gstNature,
    const RowList &items, const QString &materialCentre, const QString &notes, const Row &transport,
    const QDateTime &voucherDate, const QString &voucherNumber,
    const std::optional<QString> &editingSaleId)
{
    Q_UNUSED(organization) // the owner is the signed-in account, never a map's user_id
    try {
        const auto signedIn = SupabaseService::getCurrentUserId();
        if (!signedIn || signedIn->isEmpty())
            throw std::runtime_error("No authenticated user");
        const QString userId = *signedIn;

        Money itemsTotal;
        for (const Row &item : items)
            itemsTotal += Money::fromDouble(item.value(QStringLiteral("amount")).toDouble());
        Money sundryTotal;
        for (const Row &sundry : billSundries)
            sundryTotal += Money::fromDouble(sundry.value(QStringLiteral("amount")).toDouble());
        const Money total = itemsTotal + sundryTotal;
        QString saleId;

        db().atomically([&] {
            const auto partyRow = db().from(QStringLiteral("accounts"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("user_id"), userId)
                                      .eq(QStringLiteral("account_name"), party.trimmed())
                                      .maybeSingle();
            const QVariant partyId = partyRow ? partyRow->value(QStringLiteral("id")) : QVariant();
            const RowList years = db().from(QStringLiteral("financial_years"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("user_id"), userId)
                                      .eq(QStringLiteral("is_current"), true)
                                      .limit(1)
                                      .execute();
            const QVariant yearId
                = years.isEmpty() ? QVariant() : years.first().value(QStringLiteral("id"));
            const Row header
                = headerOf(userId, party, partyId, eInvoice, eWayBill, gstNature, materialCentre,
                    notes, transport, voucherDate, voucherNumber, itemsTotal, sundryTotal, yearId);

            if (!editingSaleId) {
                const Row stored
                    = db().from(kSales).insert(header).select(QStringLiteral("id")).single();
                saleId = stored.value(QStringLiteral("id")).toString();
            } else {
                saleId = *editingSaleId;
                const auto old = db().from(kSales)
                                     .select(QStringLiteral("id, voucher_number"))
                                     .eq(QStringLiteral("user_id"), userId)
                                     .eq(QStringLiteral("id"), AccountResolver::idOrNull(saleId))
                                     .maybeSingle();
                if (!old)
                    throw std::runtime_error("Sale not found for update");
                db().from(kSales)
                    .update(header)
                    .eq(QStringLiteral("user_id"), userId)
                    .eq(QStringLiteral("id"), AccountResolver::idOrNull(saleId))
                    .execute();
                for (const QString &table : {kItems, kSundries}) {
                    db().from(table)
                        .remove()
                        .eq(QStringLiteral("user_id"), userId)
                        .eq(QStringLiteral("sale_id"), AccountResolver::idOrNull(saleId))
                        .execute();
                }
                Console::print(QStringLiteral("🗑️ Deleting stock transactions for sale ID: %1")
                                   .arg(saleId));
                CentralizedStockService::removeMovements(QStringLiteral("sale_id"), saleId);
                removeVouchersOf(
                    saleId, old->value(QStringLiteral("voucher_number")).toString(), userId);
                removeVouchersOf(saleId, voucherNumber, userId);
            }

            RowList itemRows;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const Row &item = items.at(i);
                itemRows.append({
                    {QStringLiteral("user_id"), userId},
                    {QStringLiteral("sale_id"), AccountResolver::idOrNull(saleId)},
                    {QStringLiteral("sn"), static_cast<int>(i + 1)},
                    {QStringLiteral("product_id"),
                        AccountResolver::idOrNull(item.value(QStringLiteral("product_id")))},
                    {QStringLiteral("product_name"),
                        item.value(QStringLiteral("product_name")).toString()},
                    {QStringLiteral("qty"), item.value(QStringLiteral("qty")).toDouble()},
                    {QStringLiteral("unit"),
                        firstOf(item, {"unit", "selectedUnit", "unitSymbol"}, QStringLiteral("PCS"))
                            .toString()},
                    {QStringLiteral("price"), item.value(QStringLiteral("price")).toDouble()},
                    {QStringLiteral("amount"), item.value(QStringLiteral("amount")).toDouble()},
                    {QStringLiteral("quantity_terms"),
                        firstOf(item, {"quantity_terms", "quantityTerms"}, QString()).toString()},
                    {QStringLiteral("quantity_description"),
                        firstOf(item, {"quantity_description", "quantityDescription"}, QString())
                            .toString()},
                    {QStringLiteral("quantity_expression"),
                        firstOf(item, {"quantity_expression", "quantityExpression"}, QString())
                            .toString()},
                });
            }
            if (!itemRows.isEmpty())
                db().from(kItems).insert(itemRows).execute();

            RowList sundryRows;
            for (qsizetype i = 0; i < billSundries.size(); ++i) {
                const Row &s = billSundries.at(i);
                sundryRows.append({
                    {QStringLiteral("user_id"), userId},
                    {QStringLiteral("sale_id"), AccountResolver::idOrNull(saleId)},
                    {QStringLiteral("sn"), static_cast<int>(i + 1)},
                    {QStringLiteral("label"), s.value(QStringLiteral("label")).toString()},
                    {QStringLiteral("account_id"),
                        AccountResolver::idOrNull(s.value(QStringLiteral("account_id")))},
                    {QStringLiteral("percent"), s.value(QStringLiteral("percent")).toDouble()},
                    {QStringLiteral("amount"), s.value(QStringLiteral("amount")).toDouble()},
                    {QStringLiteral("is_positive"),
                        s.value(QStringLiteral("isPositive"), true).toBool()},
                    {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
                });
            }
            if (!sundryRows.isEmpty())
                db().from(kSundries).insert(sundryRows).execute();

            QList<CentralizedStockService::SoldItem> sold;
            for (const Row &item : items) {
                const QString name = item.value(QStringLiteral("product_name")).toString();
                const QVariant productId = item.value(QStringLiteral("product_id"));
                sold.append(
                    {productId.isNull() || productId.toString().isEmpty() ? name
                                                                          : productId.toString(),
                        name, item.value(QStringLiteral("qty")).toDouble(),
                        item.value(QStringLiteral("price")).toDouble()});
            }
            if (!sold.isEmpty())
                CentralizedStockService::addSaleTransactions(saleId, voucherNumber,
                    QStringLiteral("Sale - %1").arg(voucherNumber), voucherDate, sold);

            const QString number = generateUniqueVoucherNumber(voucherNumber, userId);
            VoucherDraft draft;
            draft.voucherType = QStringLiteral("SALE");
            draft.voucherNo = number;
            draft.transactionDate = header.value(QStringLiteral("voucher_date")).toString();
            draft.longNarration = QStringLiteral("Sale - %1").arg(number);
            draft.totalDebit = total;
            draft.totalCredit = total;
            draft.moveBalances = true;
            draft.entries.append({{QStringLiteral("account"), party},
                {QStringLiteral("debit_amount"), total.toDouble()},
                {QStringLiteral("credit_amount"), 0.0},
                {QStringLiteral("short_narration"),
                    QStringLiteral("Sale to %1 - %2").arg(party, number)}});
            draft.entries.append({{QStringLiteral("account"), QStringLiteral("Sales")},
                {QStringLiteral("debit_amount"), 0.0},
                {QStringLiteral("credit_amount"), itemsTotal.toDouble()},
                {QStringLiteral("short_narration"),
                    QStringLiteral("Sales revenue - %1").arg(number)}});
            for (const Row &s : billSundries) {
                const QString label = s.value(QStringLiteral("label")).toString();
                const Money amount
                    = Money::fromDouble(s.value(QStringLiteral("amount")).toDouble());
                if (label.isEmpty() || amount == Money())
                    continue;
                draft.entries.append(
                    {{QStringLiteral("account"), label}, {QStringLiteral("debit_amount"), 0.0},
                        {QStringLiteral("credit_amount"), amount.toDouble()},
                        {QStringLiteral("short_narration"),
                            QStringLiteral("%1 - %2").arg(label, number)}});
            }
            Row voucher;
            try {
                voucher = VoucherWriter::create(draft, userId);
            } catch (const std::exception &error) {
                if (!QString::fromUtf8(error.what())
                         .contains(
                             QStringLiteral("duplicate key value violates unique constraint")))
                    throw;
                Console::warning(QStringLiteral(
                    "Voucher number conflict detected, generating new unique voucher..."));
                draft.voucherNo
                    = generateUniqueVoucherNumber(number + QStringLiteral("_retry"), userId);
                voucher = VoucherWriter::create(draft, userId);
            }
            db().from(QStringLiteral("transactions"))
                .update({{QStringLiteral("sale_id"), AccountResolver::idOrNull(saleId)}})
                .eq(QStringLiteral("user_id"), userId)
                .eq(QStringLiteral("id"), voucher.value(QStringLiteral("id")))
                .execute();
        });
        return {
            {QStringLiteral("success"), true},
            {QStringLiteral("sale_id"), saleId},
            {QStringLiteral("message"), QStringLiteral("Sale saved successfully")},
            {QStringLiteral("total_amount"), total.toDouble()},
        };
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Sale save failed: %1").arg(error.what()));
        return {
            {QStringLiteral("success"), false},
            {QStringLiteral("error"), QString::fromUtf8(error.what())},
            {QStringLiteral("message"), QStringLiteral("Failed to save sale")},
        };
    }
}

RowList SalesService::loadSaleHeaders()
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return {};
        return db()
            .from(kSales)
            .select(QStringLiteral(
                "id, voucher_number, voucher_date, account, total_amount, created_at"))
            .eq(QStringLiteral("user_id"), *userId)
            .order(QStringLiteral("voucher_date"), Order::Asc)
            .order(QStringLiteral("id"), Order::Asc)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

RowList SalesService::loadExistingSales()
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return {};
        RowList sales = db().from(kSales)
                            .select(QStringLiteral("*"))
                            .eq(QStringLiteral("user_id"), *userId)
                            .order(QStringLiteral("voucher_date"), Order::Asc)
                            .order(QStringLiteral("id"), Order::Asc)
                            .execute();
        QHash<QString, QVariantList> items, sundries;
        for (const Row &row : db().from(kItems)
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), *userId)
                                  .execute())
            items[row.value(QStringLiteral("sale_id")).toString()].append(row);
        for (const Row &row : db().from(kSundries)
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), *userId)
                                  .execute())
            sundries[row.value(QStringLiteral("sale_id")).toString()].append(row);
        for (Row &sale : sales) {
            const QString id = sale.value(QStringLiteral("id")).toString();
            sale.insert(QStringLiteral("sale_items"), items.value(id));
            sale.insert(QStringLiteral("bill_sundry_items"), sundries.value(id));
        }
        return sales;
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<Row> SalesService::getSaleById(const QString &saleId)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        const QVariant key = AccountResolver::idOrNull(saleId);
        if (!userId || key.isNull())
            return std::nullopt;
        auto sale = db().from(kSales)
                        .select(QStringLiteral("*"))
                        .eq(QStringLiteral("user_id"), *userId)
                        .eq(QStringLiteral("id"), key)
                        .maybeSingle();
        if (!sale) {
            Console::warning(
                QStringLiteral("SalesService.getSaleById: Sale not found for ID: %1").arg(saleId));
            return std::nullopt;
        }
        QVariantList items, sundries;
        for (const Row &row : db().from(kItems)
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), *userId)
                                  .eq(QStringLiteral("sale_id"), key)
                                  .execute())
            items.append(row);
        for (const Row &row : db().from(kSundries)
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), *userId)
                                  .eq(QStringLiteral("sale_id"), key)
                                  .execute())
            sundries.append(row);
        sale->insert(QStringLiteral("items"), items);
        sale->insert(QStringLiteral("bill_sundry_items"), sundries);
        return sale;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("SalesService.getSaleById: Error - %1").arg(error.what()));
        return std::nullopt;
    }
}

bool SalesService::voucherExists(const QString &voucherNumber)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return false;
        return db().from(kSales)
                   .select(QStringLiteral("id"))
                   .eq(QStringLiteral("user_id"), *userId)
                   .eq(QStringLiteral("voucher_number"), voucherNumber)
                   .count()
            > 0;
    } catch (const std::exception &) {
        return false;
    }
}

bool SalesService::voucherNumberTaken(
    const QString &voucherNumber, const std::optional<QString> &exceptSaleId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        throw std::runtime_error("Not signed in");
    const RowList rows = db().from(kSales)
                             .select(QStringLiteral("id"))
                             .eq(QStringLiteral("user_id"), *userId)
                             .eq(QStringLiteral("voucher_number"), voucherNumber)
                             .limit(2)
                             .execute();
    for (const Row &row : rows)
        if (!exceptSaleId || row.value(QStringLiteral("id")).toString() != *exceptSaleId)
            return true;
    return false;
}

bool SalesService::saleExists(const QString &saleId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        throw std::runtime_error("Not signed in");
    const QVariant key = AccountResolver::idOrNull(saleId);
    if (key.isNull())
        return false;
    return db()
        .from(kSales)
        .select(QStringLiteral("id"))
        .eq(QStringLiteral("user_id"), *userId)
        .eq(QStringLiteral("id"), key)
        .maybeSingle()
        .has_value();
}

void SalesService::deleteTransactionEntriesBySaleId(const QString &saleId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return;
    try {
        db().atomically([&] { removeVouchersOf(saleId, QString(), *userId); });
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error deleting transaction entries by sale ID: %1").arg(error.what()));
    }
}

bool SalesService::deleteSale(const QString &saleId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    const QVariant key = AccountResolver::idOrNull(saleId);
    if (!userId || key.isNull())
        return false;
    try {
        bool found = false;
        db().atomically([&] {
            const auto sale = db().from(kSales)
                                  .select(QStringLiteral("id, voucher_number"))
                                  .eq(QStringLiteral("user_id"), *userId)
                                  .eq(QStringLiteral("id"), key)
                                  .maybeSingle();
            if (!sale)
                return;
            found = true;
            removeVouchersOf(saleId, QString(), *userId);
            CentralizedStockService::removeMovements(QStringLiteral("sale_id"), saleId);
            for (const QString &table : {kItems, kSundries})
                db().from(table)
                    .remove()
                    .eq(QStringLiteral("user_id"), *userId)
                    .eq(QStringLiteral("sale_id"), key)
                    .execute();
            db().from(kSales)
                .remove()
                .eq(QStringLiteral("user_id"), *userId)
                .eq(QStringLiteral("id"), key)
                .execute();
        });
        return found;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error deleting sale: %1").arg(error.what()));
        return false;
    }
}

} // namespace torvane
