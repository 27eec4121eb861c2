/*
 * Fixes the trade kind to sales and hands the work on: writes go to TradePosting, reads to
 * TradeLookups, and only the header list queries its table directly. What remains here is how
 * failure looks to a caller. Most readers and both deletions turn an exception into an empty or
 * false result, some with a console line, while voucherNumberTaken and saleExists let it through.
 * No state is kept between calls.
 */
#include "sales_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/trade/trade_lookups.h"
#include "services/trade/trade_posting.h"

#include <stdexcept>

namespace torvane {

using cloud::Order;

// The fields are named because several neighbours are plain QString and a swap by position would
// compile unnoticed. Designated initializers must follow the order in which the struct declares
// its fields, so a new one goes in at its declared place.
Row SalesService::saveSale(const QString &party, const RowList &billSundries,
    const Row &organization, const Row &eInvoice, const Row &eWayBill, const QString &gstNature,
    const RowList &items, const QString &materialCentre, const QString &notes, const Row &transport,
    const QDateTime &voucherDate, const QString &voucherNumber,
    const std::optional<QString> &editingSaleId)
{
    // The owner is the signed-in account, never a map's user_id.
    return TradePosting::save(TradeKind::Sale,
        {.party = party,
            .items = items,
            .billSundries = billSundries,
            .organization = organization,
            .gstNature = gstNature,
            .materialCentre = materialCentre,
            .notes = notes,
            .voucherDate = voucherDate,
            .voucherNumber = voucherNumber,
            .eInvoice = eInvoice,
            .eWayBill = eWayBill,
            .transport = transport},
        editingSaleId);
}

QString SalesService::generateUniqueVoucherNumber(const QString &base, const QString &userId)
{
    return TradePosting::uniqueNumber(base, userId);
}

// An empty list can mean no sales, nobody signed in or a failed read; the caller cannot tell these
// apart.
RowList SalesService::loadSaleHeaders()
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return {};
        return SignedInOwner::from(TradeColumns::sales, *userId)
            .select(QStringLiteral(
                "id, voucher_number, voucher_date, account, total_amount, created_at"))
            .order(TradeColumns::voucherDate, Order::Asc)
            .order(TradeColumns::id, Order::Asc)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

RowList SalesService::loadExistingSales()
{
    try {
        return TradeLookups::withLines(TradeKind::Sale);
    } catch (const std::exception &) {
        return {};
    }
}

// A missing sale and a failed read both give nullopt; only the console separates them, as a
// warning or a failure.
std::optional<Row> SalesService::getSaleById(const QString &saleId)
{
    try {
        auto sale = TradeLookups::one(TradeKind::Sale, saleId);
        if (!sale)
            Console::warning(
                QStringLiteral("SalesService.getSaleById: Sale not found for ID: %1").arg(saleId));
        return sale;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("SalesService.getSaleById: Error - %1").arg(error.what()));
        return std::nullopt;
    }
}

// False also covers a failed lookup, so it does not prove that a number is free;
// voucherNumberTaken keeps the two apart.
bool SalesService::voucherExists(const QString &voucherNumber)
{
    try {
        return TradeLookups::numberTaken(TradeKind::Sale, voucherNumber);
    } catch (const std::exception &) {
        return false;
    }
}

bool SalesService::voucherNumberTaken(
    const QString &voucherNumber, const std::optional<QString> &exceptSaleId)
{
    return TradeLookups::numberTaken(TradeKind::Sale, voucherNumber, exceptSaleId);
}

bool SalesService::saleExists(const QString &saleId)
{
    return TradeLookups::exists(TradeKind::Sale, saleId);
}

void SalesService::deleteTransactionEntriesBySaleId(const QString &saleId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return;
    try {
        // One unit, so that a failure midway cannot leave vouchers gone with their balances still
        // counted. The caller gets no result, and a failure shows only on the console.
        db().atomically(
            [&] { TradePosting::removeVouchers(TradeKind::Sale, saleId, {}, *userId); });
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error deleting transaction entries by sale ID: %1").arg(error.what()));
    }
}

bool SalesService::deleteSale(const QString &saleId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return false;
    try {
        // The owner's id goes along with the sale's id, so the removal is tied to the signed-in
        // account.
        return TradePosting::remove(TradeKind::Sale, saleId, *userId);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error deleting sale: %1").arg(error.what()));
        return false;
    }
}

} // namespace torvane
