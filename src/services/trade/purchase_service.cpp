/*
 * Saves, lists, looks up and deletes purchases, leaving storage to the shared trade helpers with
 * the kind fixed to Purchase. New and edited purchases take one path, told apart by an optional
 * id. Listing loads purchases with their lines and orders them by day, then number, moving rows
 * only when needed. Reads log an exception and give an empty answer, deletion reports it in its
 * result, and saving lets it reach the caller.
 */
#include "purchase_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/natural_order.h"
#include "services/base/trade_columns.h"
#include "services/trade/trade_lookups.h"
#include "services/trade/trade_posting.h"
#include "services/trade/trade_sundry_accounts.h"
#include "services/trade/trade_voucher_traits.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace torvane {

namespace {

// Whether the purchases at the places from `first` to `last` stand sorted already, so that a
// stable sort would move nothing: the store gives purchases by day, and numbers mostly rise with
// the day. Only numbers of ASCII text are sure to be in a strict order (digits of other scripts
// fall between letters); others are sorted.
template <typename Places, typename Before, typename Keys>
bool alreadyInOrder(Places first, Places last, const Before &before, const Keys &keys)
{
    for (Places at = first; at != last; ++at) {
        const QString &number = keys[size_t(*at)].number;
        if (std::any_of(number.begin(), number.end(), [](QChar c) { return c.unicode() > 0x7f; }))
            return false;
        // Only a later purchase that belongs strictly before its neighbour breaks the order; equal
        // ones pass, as a stable sort would leave them in place.
        if (at != first && before(*at, *(at - 1)))
            return false;
    }
    return true;
}

} // namespace

QString PurchaseService::storedNumber(const QString &voucherNumber)
{
    return TradeVoucherTraits::of(TradeKind::Purchase).storedNumber(voucherNumber);
}

Row PurchaseService::taxColumns(const QString &accountName)
{
    return TradeSundryAccounts::taxColumns(accountName);
}

QString PurchaseService::ledgerNameOf(const QString &label)
{
    return TradeSundryAccounts::ledgerNameOf(label);
}

Row PurchaseService::savePurchase(const RowList &billSundries, const Row &organization,
    const QString &gstNature, const RowList &items, const QString &materialCentre,
    const QString &notes, const QString &party, const QString &sourceTag,
    const QDateTime &voucherDate, const QString &voucherNumber,
    const std::optional<QString> &editingPurchaseId, const Row &transportDetails)
{
    Q_UNUSED(sourceTag)
    return TradePosting::save(TradeKind::Purchase,
        {.party = party,
            .items = items,
            .billSundries = billSundries,
            .organization = organization,
            .gstNature = gstNature,
            .materialCentre = materialCentre,
            .notes = notes,
            .voucherDate = voucherDate,
            .voucherNumber = voucherNumber,
            .transport = transportDetails},
        editingPurchaseId);
}

Row PurchaseService::updatePurchase(const RowList &billSundries, const Row &organization,
    const QString &gstNature, const RowList &items, const QString &materialCentre,
    const QString &notes, const QString &party, const QString &purchaseId,
    const Row &transportDetails, const QDateTime &voucherDate, const QString &voucherNumber)
{
    // Passing the id is what makes this save an edit.
    return savePurchase(billSundries, organization, gstNature, items, materialCentre, notes, party,
        QStringLiteral("WindowsApp"), voucherDate, voucherNumber, purchaseId, transportDetails);
}

RowList PurchaseService::loadExistingPurchase()
{
    const QString all = QStringLiteral("*");
    return loadExistingPurchase({all, all, all});
}

// An empty list can mean no purchases or a failed load, which is only logged. The chosen purchase
// columns should include the voucher date and number: without them both read as empty text and the
// order is lost.
RowList PurchaseService::loadExistingPurchase(const PurchaseColumns &columns)
{
    try {
        RowList purchases = TradeLookups::withLines(
            TradeKind::Purchase, {columns.purchase, columns.items, columns.sundries});
        QStringList dates, numbers;
        dates.reserve(purchases.size());
        numbers.reserve(purchases.size());
        for (const Row &purchase : purchases) {
            dates.append(purchase.value(TradeColumns::voucherDate).toString());
            numbers.append(purchase.value(TradeColumns::voucherNumber).toString());
        }
        const auto order = listingOrder(dates, numbers);
        if (!order)
            return purchases;
        RowList sorted;
        sorted.reserve(purchases.size());
        // The order names each place exactly once, so every row can be moved out rather than
        // copied.
        for (qsizetype i : *order)
            sorted.append(std::move(purchases[i]));
        return sorted;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("❌ Error fetching purchases: %1").arg(error.what()));
        return {};
    }
}

// Gives the places of the purchases in listing order, or nothing when they already stand in it.
// Both lists must be equally long, since one index reads a purchase's date and number.
std::optional<QList<qsizetype>> PurchaseService::listingOrder(
    const QStringList &dates, const QStringList &numbers)
{
    struct Key
    {
        QDate day;
        QString number;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(dates.size()));
    for (qsizetype i = 0; i < dates.size(); ++i) {
        // The first ten characters drop a time of day: "2024-04-01T10:30:00" is read as
        // "2024-04-01". An unreadable or empty date counts as 1 January 1970, so that purchase
        // still has a fixed place.
        const QDate day = DateFormat::parseIsoDay(dates.at(i).left(10));
        keys.push_back({day.isValid() ? day : QDate(1970, 1, 1), numbers.at(i)});
    }
    const auto before = [&](qsizetype a, qsizetype b) {
        if (keys[a].day != keys[b].day)
            return keys[a].day < keys[b].day;
        return NaturalOrder::less(keys[a].number, keys[b].number);
    };
    QList<qsizetype> order(dates.size());
    std::iota(order.begin(), order.end(), 0);
    if (alreadyInOrder(order.begin(), order.end(), before, keys))
        return std::nullopt;
    // By day first, then each day's purchases by number: the same order as one sort by both,
    // with the costly number comparisons only between purchases of one day.
    std::stable_sort(order.begin(), order.end(),
        [&](qsizetype a, qsizetype b) { return keys[a].day < keys[b].day; });
    const auto byNumber = [&](qsizetype a, qsizetype b) {
        return NaturalOrder::less(keys[a].number, keys[b].number);
    };
    // The first sort has put each day's purchases side by side, so each pass takes one day. For
    // days 2, 1, 1 with numbers "3", "10", "9", sorting by day gives places 1, 2, 0; if
    // NaturalOrder puts "9" before "10", the run for day 1 is swapped and the result is 2, 1, 0.
    for (auto from = order.begin(); from != order.end();) {
        const QDate day = keys[*from].day;
        const auto to
            = std::find_if(from, order.end(), [&](qsizetype i) { return keys[i].day != day; });
        if (!alreadyInOrder(from, to, byNumber, keys))
            std::stable_sort(from, to, byNumber);
        from = to;
    }
    return order;
}

// False also covers a lookup that failed, so it does not prove the number is free. The excluded id
// lets a purchase being edited keep its own number.
bool PurchaseService::voucherExists(
    const QString &voucherNumber, const std::optional<QString> &excludePurchaseId)
{
    try {
        return TradeLookups::numberTaken(TradeKind::Purchase, voucherNumber, excludePurchaseId);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error checking voucher existence: %1").arg(error.what()));
        return false;
    }
}

// Nothing is returned both when the lookup finds no purchase and when it throws.
std::optional<Row> PurchaseService::getPurchaseById(const QString &purchaseId)
{
    try {
        return TradeLookups::one(TradeKind::Purchase, purchaseId);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error fetching purchase: %1").arg(error.what()));
        return std::nullopt;
    }
}

// The result always holds "success", with "error" beside it on failure and "message" otherwise.
// The user is checked first because removal needs the id, and without one the store is not
// touched.
Row PurchaseService::deletePurchase(const QString &purchaseId)
{
    auto failure = [](const QString &error) {
        return Row {{QStringLiteral("success"), false}, {QStringLiteral("error"), error}};
    };
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return failure(QStringLiteral("User not authenticated. Please login again."));
    try {
        if (!TradePosting::remove(TradeKind::Purchase, purchaseId, *userId))
            return failure(QStringLiteral("Purchase not found"));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error deleting purchase: %1").arg(error.what()));
        return failure(QString::fromUtf8(error.what()));
    }
    return {{QStringLiteral("success"), true},
        {QStringLiteral("message"), QStringLiteral("Purchase deleted successfully")}};
}

} // namespace torvane
