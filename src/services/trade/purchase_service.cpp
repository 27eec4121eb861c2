#include "purchase_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "services/gst/gst_voucher_tax.h"
#include "services/gst/tax_account_service.h"
#include "services/ledger/account_resolver.h"
#include "services/ledger/voucher_writer.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/sales_service.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace torvane {

namespace {

const QString kPurchases = QStringLiteral("purchases");
const QString kItems = QStringLiteral("purchase_items");
const QString kSundries = QStringLiteral("purchase_bill_sundry");

struct Refusal : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

QString nameOfItem(const Row &item)
{
    const QVariant name = item.value(QStringLiteral("product_name"));
    return (name.isNull() ? item.value(QStringLiteral("item")) : name).toString();
}

// Callers send "label"; rows from other sources name the sundry under these keys.
QString sundryName(const Row &row)
{
    for (const char *key : {"label", "name", "Name", "BSName"}) {
        const QString v = row.value(QString::fromLatin1(key)).toString().trimmed();
        if (!v.isEmpty())
            return v;
    }
    return {};
}

void ensureSundryAccounts(const RowList &sundries, const Row &organization, const QString &userId)
{
    QStringList known;
    for (const Row &a : db().from(QStringLiteral("accounts"))
                            .select(QStringLiteral("account_name"))
                            .eq(QStringLiteral("user_id"), userId)
                            .execute())
        known.append(a.value(QStringLiteral("account_name")).toString().toLower());
    static const QStringList deductions {"discount", "rounded off", "round off"};
    static const QStringList additions {"freight", "packing", "loading", "unloading", "transport",
        "handling", "insurance", "cgst", "sgst", "igst", "tax"};
    for (const Row &row : sundries) {
        const QString name = PurchaseService::ledgerNameOf(sundryName(row));
        if (name.isEmpty() || known.contains(name.toLower()))
            continue;
        const QString lower = name.toLower();
        const double amount = row.value(QStringLiteral("amount")).toDouble();
        bool addition = amount >= 0;
        if (std::any_of(deductions.begin(), deductions.end(),
                [&](const QString &w) { return lower.contains(w); }))
            addition = false;
        else if (std::any_of(additions.begin(), additions.end(),
                     [&](const QString &w) { return lower.contains(w); }))
            addition = true;
        Row account {{QStringLiteral("user_id"), userId}, {QStringLiteral("account_name"), name},
            {QStringLiteral("description"),
                QStringLiteral("Auto-created from purchase import - %1")
                    .arg(row.value(QStringLiteral("nature"), name).toString())},
            {QStringLiteral("account_type"), QStringLiteral("BillSundry")},
            {QStringLiteral("sundry_type"),
                addition ? QStringLiteral("addition") : QStringLiteral("deduction")},
            {QStringLiteral("is_positive"), addition}, {QStringLiteral("default_percentage"), 0.0},
            {QStringLiteral("balance"), 0.0},
            {QStringLiteral("group_account"), QStringLiteral("Expenses (Mfg/Development)")},
            {QStringLiteral("created_by"), QString::fromLatin1(PurchaseService::kSundryCreator)},
            {QStringLiteral("organization_id"),
                organization.value(QStringLiteral("organizationId")).toString()}};
        // GST paid on a purchase is a credit against the output tax, not a cost.
        const Row tax = PurchaseService::inputTaxColumns(name);
        for (auto it = tax.cbegin(); it != tax.cend(); ++it)
            account.insert(it.key(), it.value());
        db().from(QStringLiteral("accounts")).insert(account).execute();
        known.append(lower);
    }
}

// Digit runs compare by value ("PUV_9" before "PUV_10"), the rest by code unit; a total order.
bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            QString x = a.mid(i, ei - i), y = b.mid(j, ej - j);
            while (x.size() > 1 && x.startsWith(QLatin1Char('0')))
                x.remove(0, 1);
            while (y.size() > 1 && y.startsWith(QLatin1Char('0')))
                y.remove(0, 1);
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

// Item rows under both `items` and `purchase_items`, bill sundries under both
// `bill_sundry_items` and `billSundryItems`, empty lists when there are none.
void withBothKeyForms(Row &purchase)
{
    auto listOf = [&](const QString &key) {
        const QVariant rows = purchase.value(key);
        return rows.isNull() ? QVariant(QVariantList()) : rows;
    };
    const QVariant items = listOf(kItems);
    const QVariant sundries = listOf(kSundries);
    purchase.insert(kItems, items);
    purchase.insert(QStringLiteral("items"), items);
    purchase.insert(QStringLiteral("bill_sundry_items"), sundries);
    purchase.insert(QStringLiteral("billSundryItems"), sundries);
}

void removePostings(const QVariant &key, const QString &userId)
{
    for (const Row &v : db().from(QStringLiteral("transactions"))
                            .select(QStringLiteral("id"))
                            .eq(QStringLiteral("user_id"), userId)
                            .eq(QStringLiteral("purchase_id"), key)
                            .execute())
        VoucherWriter::remove(
            v.value(QStringLiteral("id")).toString(), userId, VoucherWriter::Upkeep::TakeBack);
    CentralizedStockService::removeMovements(QStringLiteral("voucher_id"), key.toString());
    for (const QString &table : {kItems, kSundries})
        db().from(table)
            .remove()
            .eq(QStringLiteral("user_id"), userId)
            .eq(QStringLiteral("purchase_id"), key)
            .execute();
}

} // namespace

QString PurchaseService::storedNumber(const QString &voucherNumber)
{
    const QString t = voucherNumber.trimmed();
    return t.startsWith(QStringLiteral("PUV_")) ? t : QStringLiteral("PUV_") + t;
}

Row PurchaseService::inputTaxColumns(const QString &accountName)
{
    const QString nature = GstVoucherTax::natureOf(QVariant(), accountName, {});
    if (nature.isEmpty())
        return {};
    return {{QStringLiteral("group_account"), TaxAccountService::kGroup},
        {QStringLiteral("gst_nature"), nature},
        {QStringLiteral("gst_type"), QStringLiteral("Input")}};
}

QString PurchaseService::ledgerNameOf(const QString &label)
{
    static const QRegularExpression wholePercent(QStringLiteral("\\((\\d+)\\.0%\\)"));
    QString out = label;
    return out.replace(wholePercent, QStringLiteral("(\\1%)"));
}

Row PurchaseService::savePurchase(const RowList &billSundries, const Row &organization,
    const QString &gstNature, const RowList &items, const QString &materialCentre,
    const QString &notes, const QString &party, const QString &sourceTag,
    const QDateTime &voucherDate, const QString &voucherNumber,
    const std::optional<QString> &editingPurchaseId, const Row &transportDetails)
{
    Q_UNUSED(sourceTag)
    auto failure = [](const QString &message) {
        return Row {{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
    };
    const auto signedIn = SupabaseService::getCurrentUserId();
    if (!signedIn)
        return failure(QStringLiteral("User not authenticated. Please login again."));
    if (voucherNumber.trimmed().isEmpty())
        return failure(QStringLiteral("Voucher number is required"));
    if (party.trimmed().isEmpty())
        return failure(QStringLiteral("Party name is required"));
    if (items.isEmpty())
        return failure(QStringLiteral("At least one item is required"));
    if (signedIn->isEmpty())
        return failure(QStringLiteral("User ID is required for authentication"));
    const QString userId = *signedIn;

    Money itemsTotal, sundryTotal;
    for (const Row &item : items)
        itemsTotal += Money::fromDouble(item.value(QStringLiteral("amount")).toDouble());
    for (const Row &s : billSundries)
        sundryTotal += Money::fromDouble(s.value(QStringLiteral("amount")).toDouble());
    const Money total = itemsTotal + sundryTotal;
    const QString number = storedNumber(voucherNumber);
    QVariant purchaseKey;
    try {
        db().atomically([&] {
            const auto partyRow = db().from(QStringLiteral("accounts"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("user_id"), userId)
                                      .eq(QStringLiteral("account_name"), party.trimmed())
                                      .maybeSingle();
            const RowList years = db().from(QStringLiteral("financial_years"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("user_id"), userId)
                                      .eq(QStringLiteral("is_current"), true)
                                      .execute();
            const QString broker
                = transportDetails.value(QStringLiteral("broker")).toString().trimmed();
            const QString now = DateFormat::isoLocalNow();
            const Row header {
                {QStringLiteral("user_id"), userId},
                {QStringLiteral("voucher_number"), number},
                {QStringLiteral("voucher_date"), DateFormat::isoLocal(voucherDate)},
                {QStringLiteral("party"), party.trimmed()},
                {QStringLiteral("party_account_id"),
                    partyRow ? partyRow->value(QStringLiteral("id")) : QVariant()},
                {QStringLiteral("mat_centre"), materialCentre.trimmed()},
                {QStringLiteral("gst_nature"), gstNature.trimmed()},
                {QStringLiteral("notes"), notes.trimmed()},
                {QStringLiteral("total_amount"), total.toDouble()},
                {QStringLiteral("total_item_amount"), itemsTotal.toDouble()},
                {QStringLiteral("total_bs_amount"), sundryTotal.toDouble()},
                {QStringLiteral("financial_year_id"),
                    years.size() == 1 ? years.first().value(QStringLiteral("id")) : QVariant()},
                {QStringLiteral("broker"), broker.isEmpty() ? QVariant() : broker},
                {QStringLiteral("status"), QStringLiteral("approved")},
                {QStringLiteral("created_at"), now},
            };
            if (!editingPurchaseId) {
                try {
                    purchaseKey = db().from(kPurchases)
                                      .insert(header)
                                      .select(QStringLiteral("id"))
                                      .single()
                                      .value(QStringLiteral("id"));
                } catch (const std::exception &error) {
                    const QString text = QString::fromUtf8(error.what()).toLower();
                    if (text.contains(QStringLiteral("constraint"))
                        || text.contains(QStringLiteral("unique")))
                        throw Refusal(QStringLiteral("Voucher number \"%1\" already exists. Please "
                                                     "use a different voucher number.")
                                          .arg(voucherNumber)
                                          .toStdString());
                    throw;
                }
            } else {
                // The purchase being edited, by its id: its number may change, and another
                // purchase with the same number is never touched.
                const QVariant key = AccountResolver::idOrNull(*editingPurchaseId);
                const RowList updated = db().from(kPurchases)
                                            .update(header)
                                            .eq(QStringLiteral("user_id"), userId)
                                            .eq(QStringLiteral("id"), key)
                                            .select(QStringLiteral("id"))
                                            .execute();
                if (updated.isEmpty())
                    throw Refusal("Purchase not found for update");
                purchaseKey = key;
                removePostings(key, userId);
            }
            const QString purchaseId = purchaseKey.toString();

            RowList itemRows;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const Row &item = items.at(i);
                const QString name = nameOfItem(item).trimmed();
                if (name.isEmpty())
                    continue;
                itemRows.append({{QStringLiteral("user_id"), userId},
                    {QStringLiteral("purchase_id"), purchaseKey},
                    {QStringLiteral("sn"), static_cast<int>(i + 1)}, {QStringLiteral("item"), name},
                    {QStringLiteral("product_id"),
                        AccountResolver::idOrNull(
                            item.value(QStringLiteral("product_id")).toString().trimmed())},
                    {QStringLiteral("qty"), item.value(QStringLiteral("qty")).toDouble()},
                    {QStringLiteral("unit"),
                        item.value(QStringLiteral("unit"), QStringLiteral("PCS"))
                            .toString()
                            .trimmed()},
                    {QStringLiteral("price"), item.value(QStringLiteral("price")).toDouble()},
                    {QStringLiteral("amount"), item.value(QStringLiteral("amount")).toDouble()},
                    {QStringLiteral("product_name"), name},
                    {QStringLiteral("quantity_expression"),
                        item.value(QStringLiteral("quantityExpression")).toString()},
                    {QStringLiteral("quantity_terms"),
                        item.value(QStringLiteral("quantityTerms")).toString()},
                    {QStringLiteral("quantity_description"),
                        item.value(QStringLiteral("quantityDescription")).toString()}});
            }
            if (!itemRows.isEmpty())
                db().from(kItems).insert(itemRows).execute();
            RowList sundryRows;
            for (qsizetype i = 0; i < billSundries.size(); ++i) {
                const Row &s = billSundries.at(i);
                const QString label = s.value(QStringLiteral("label")).toString().trimmed();
                if (label.isEmpty())
                    continue;
                sundryRows.append({{QStringLiteral("user_id"), userId},
                    {QStringLiteral("purchase_id"), purchaseKey},
                    {QStringLiteral("sn"), static_cast<int>(i + 1)},
                    {QStringLiteral("label"), label},
                    {QStringLiteral("percent"), s.value(QStringLiteral("percent")).toDouble()},
                    {QStringLiteral("amount"), s.value(QStringLiteral("amount")).toDouble()},
                    {QStringLiteral("is_positive"),
                        s.value(QStringLiteral("isPositive"), true).toBool()},
                    {QStringLiteral("created_at"), now}});
            }
            if (!sundryRows.isEmpty())
                db().from(kSundries).insert(sundryRows).execute();

            const qint64 ms = QDateTime::currentMSecsSinceEpoch();
            QList<StockTransactionModel> movements;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const Row &item = items.at(i);
                const QString name = nameOfItem(item);
                const double qty = item.value(QStringLiteral("qty")).toDouble();
                if (name.isEmpty() || !(qty > 0))
                    continue;
                StockTransactionModel movement;
                movement.productId = name;
                movement.productName = name;
                movement.transactionType = StockTransactionType::purchase;
                movement.quantity = qty;
                movement.rate = item.value(QStringLiteral("price")).toDouble();
                movement.amount = item.value(QStringLiteral("amount")).toDouble();
                movement.transactionDate = voucherDate;
                movement.notes = QStringLiteral("Purchase: %1 - %2").arg(purchaseId, name);
                movement.referenceNumber = QStringLiteral("PUR_%1_%2").arg(ms).arg(i + 1);
                movements.append(movement);
            }
            if (!movements.isEmpty())
                CentralizedStockService::addPurchaseTransactions(movements, purchaseId);

            if (!billSundries.isEmpty())
                ensureSundryAccounts(billSundries, organization, userId);

            const QString voucherNo = SalesService::generateUniqueVoucherNumber(number, userId);
            VoucherDraft draft;
            draft.voucherType = QStringLiteral("PURCHASE");
            draft.voucherNo = voucherNo;
            draft.transactionDate = header.value(QStringLiteral("voucher_date")).toString();
            draft.longNarration = QStringLiteral("Purchase - %1").arg(voucherNo);
            draft.totalDebit = total;
            draft.totalCredit = total;
            draft.moveBalances = true;
            draft.entries.append({{QStringLiteral("account"), QStringLiteral("Purchase")},
                {QStringLiteral("debit_amount"), itemsTotal.toDouble()},
                {QStringLiteral("credit_amount"), 0.0},
                {QStringLiteral("short_narration"),
                    QStringLiteral("Purchase expense - %1").arg(voucherNo)}});
            for (const Row &s : billSundries) {
                const QString label = s.value(QStringLiteral("label")).toString();
                const Money amount
                    = Money::fromDouble(s.value(QStringLiteral("amount")).toDouble());
                if (label.trimmed().isEmpty() || amount == Money())
                    continue;
                const QString account = ledgerNameOf(label);
                // The sign of the amount decides the side, so the voucher always balances.
                const bool addition = amount > Money();
                const double size = (addition ? amount : Money() - amount).toDouble();
                draft.entries.append({{QStringLiteral("account"), account},
                    {QStringLiteral("debit_amount"), addition ? size : 0.0},
                    {QStringLiteral("credit_amount"), addition ? 0.0 : size},
                    {QStringLiteral("short_narration"),
                        QStringLiteral("%1 - %2").arg(account, voucherNo)}});
            }
            draft.entries.append({{QStringLiteral("account"), party.trimmed()},
                {QStringLiteral("debit_amount"), 0.0},
                {QStringLiteral("credit_amount"), total.toDouble()},
                {QStringLiteral("short_narration"),
                    QStringLiteral("Purchase from %1 - %2").arg(party.trimmed(), voucherNo)}});
            // A discount is a line of its own, so the voucher's totals are its lines' totals.
            VoucherWriter::totalsFromLines(draft);
            const Row voucher = VoucherWriter::create(draft, userId);
            db().from(QStringLiteral("transactions"))
                .update({{QStringLiteral("purchase_id"), purchaseKey}})
                .eq(QStringLiteral("user_id"), userId)
                .eq(QStringLiteral("id"), voucher.value(QStringLiteral("id")))
                .execute();
        });
    } catch (const Refusal &refusal) {
        return failure(QString::fromUtf8(refusal.what()));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error saving purchase: %1").arg(error.what()));
        return failure(QStringLiteral("Failed to save purchase: %1").arg(error.what()));
    }
    return {{QStringLiteral("success"), true}, {QStringLiteral("purchase_id"), purchaseKey},
        {QStringLiteral("message"), QStringLiteral("Purchase saved successfully")},
        {QStringLiteral("total_amount"), total.toDouble()}};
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
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return {};
        RowList purchases
            = db().from(kPurchases)
                  .select(QStringLiteral("%1, purchase_items(%2), purchase_bill_sundry(%3)")
                              .arg(columns.purchase, columns.items, columns.sundries))
                  .eq(QStringLiteral("user_id"), *userId)
                  .execute();
        struct Key
        {
            QDate day;
            QString number;
        };
        QList<Key> keys;
        keys.reserve(purchases.size());
        for (Row &purchase : purchases) {
            withBothKeyForms(purchase);
            QDate day = QDate::fromString(
                purchase.value(QStringLiteral("voucher_date")).toString().left(10), Qt::ISODate);
            keys.append({day.isValid() ? day : QDate(1970, 1, 1),
                purchase.value(QStringLiteral("voucher_number")).toString()});
        }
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
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return false;
        const RowList taken = db().from(kPurchases)
                                  .select(QStringLiteral("id"))
                                  .eq(QStringLiteral("user_id"), *userId)
                                  .eq(QStringLiteral("voucher_number"), storedNumber(voucherNumber))
                                  .execute();
        return std::any_of(taken.begin(), taken.end(), [&](const Row &row) {
            return !excludePurchaseId
                || row.value(QStringLiteral("id")).toString() != *excludePurchaseId;
        });
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error checking voucher existence: %1").arg(error.what()));
        return false;
    }
}

std::optional<Row> PurchaseService::getPurchaseById(const QString &purchaseId)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        const QVariant key = AccountResolver::idOrNull(purchaseId);
        if (!userId || key.isNull())
            return std::nullopt;
        auto purchase = db().from(kPurchases)
                            .select(QStringLiteral("*, purchase_items(*), purchase_bill_sundry(*)"))
                            .eq(QStringLiteral("user_id"), *userId)
                            .eq(QStringLiteral("id"), key)
                            .maybeSingle();
        if (!purchase)
            return std::nullopt;
        withBothKeyForms(*purchase);
        return purchase;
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
    const QVariant key = AccountResolver::idOrNull(purchaseId);
    try {
        bool found = false;
        if (!key.isNull())
            db().atomically([&] {
                found = db().from(kPurchases)
                            .select(QStringLiteral("id"))
                            .eq(QStringLiteral("user_id"), *userId)
                            .eq(QStringLiteral("id"), key)
                            .maybeSingle()
                            .has_value();
                if (!found)
                    return;
                removePostings(key, *userId);
                db().from(kPurchases)
                    .remove()
                    .eq(QStringLiteral("user_id"), *userId)
                    .eq(QStringLiteral("id"), key)
                    .execute();
            });
        if (!found)
            return failure(QStringLiteral("Purchase not found"));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error deleting purchase: %1").arg(error.what()));
        return failure(QString::fromUtf8(error.what()));
    }
    return {{QStringLiteral("success"), true},
        {QStringLiteral("message"), QStringLiteral("Purchase deleted successfully")}};
}

} // namespace torvane
