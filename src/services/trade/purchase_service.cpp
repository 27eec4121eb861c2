#include "purchase_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/text_memo.h"
#include "services/trade/trade_columns.h"
#include "services/trade/trade_lookups.h"
#include "services/trade/trade_posting.h"
#include "services/trade/trade_sundry_accounts.h"
#include "services/trade/trade_voucher_traits.h"

#include <numeric>
#include <stdexcept>

namespace torvane {

namespace {

// A purchase's calendar day for the list's order, 1 January 1970 when unreadable.
QDate dayOf(const QString &voucherDate)
{
    const QDate day = QDate::fromString(voucherDate.left(10), Qt::ISODate);
    return day.isValid() ? day : QDate(1970, 1, 1);
}

// The digit run of `text` that starts at `from`, without its leading zeros (one kept); `end` is
// set past the run.
QStringView digitRun(const QString &text, qsizetype from, qsizetype &end)
{
    end = from;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    while (end - from > 1 && text.at(from) == QLatin1Char('0'))
        ++from;
    return QStringView(text).sliced(from, end - from);
}

// Digit runs compare by value ("PUV_9" before "PUV_10"), the rest by code unit; a total order.
bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            const QStringView x = digitRun(a, i, ei), y = digitRun(b, j, ej);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = ei;
            j = ej;
        } else {
            if (a.at(i) != b.at(j))
                return a.at(i) < b.at(j);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    return a < b;
}

} // namespace

QString PurchaseService::storedNumber(const QString &voucherNumber)
{
    return TradeVoucherTraits::of(TradeKind::Purchase).storedNumber(voucherNumber);
}

Row PurchaseService::inputTaxColumns(const QString &accountName)
{
    return TradeSundryAccounts::inputTaxColumns(accountName);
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
    return savePurchase(billSundries, organization, gstNature, items, materialCentre, notes, party,
        QStringLiteral("WindowsApp"), voucherDate, voucherNumber, purchaseId, transportDetails);
}

RowList PurchaseService::loadExistingPurchase()
{
    const QString all = QStringLiteral("*");
    return loadExistingPurchase({all, all, all});
}

RowList PurchaseService::loadExistingPurchase(const PurchaseColumns &columns)
{
    try {
        RowList purchases = TradeLookups::withLines(
            TradeKind::Purchase, {columns.purchase, columns.items, columns.sundries});
        struct Key
        {
            QDate day;
            QString number;
        };
        QList<Key> keys;
        keys.reserve(purchases.size());
        TextMemo<QDate> days;
        for (const Row &purchase : purchases)
            keys.append({days.of(purchase.value(TradeColumns::voucherDate).toString(), dayOf),
                purchase.value(TradeColumns::voucherNumber).toString()});
        QList<qsizetype> order(purchases.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            if (keys[a].day != keys[b].day)
                return keys[a].day < keys[b].day;
            return naturalLess(keys[a].number, keys[b].number);
        });
        RowList sorted;
        sorted.reserve(purchases.size());
        for (qsizetype i : order)
            sorted.append(std::move(purchases[i]));
        return sorted;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("❌ Error fetching purchases: %1").arg(error.what()));
        return {};
    }
}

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

std::optional<Row> PurchaseService::getPurchaseById(const QString &purchaseId)
{
    try {
        return TradeLookups::one(TradeKind::Purchase, purchaseId);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error fetching purchase: %1").arg(error.what()));
        return std::nullopt;
    }
}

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
