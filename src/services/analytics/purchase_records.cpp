/*
 * Builds PurchaseRecords along two paths that meet in RecordsBuilder: from the signed-in user's
 * header, item and sundry tables, or from purchases already held as rows. The builder works on the
 * last purchase added, so each purchase goes in before its lines and sundries, and these before
 * the next purchase. The table path fetches each table once, groups the lines by header row with
 * LinePlaces, then walks the headers in listing order. Categories are fetched apart from the
 * purchases, so a failure in one read leaves the other's result standing.
 */
#include "services/analytics/purchase_records.h"

#include "core/console.h"
#include "core/date_format.h"
#include "core/models/model_fields.h"
#include "core/row_table.h"
#include "core/row_values.h"
#include "services/analytics/ml_purchase_predictor.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/stock/product_service.h"
#include "services/trade/lines_by_voucher.h"
#include "services/trade/purchase_service.h"
#include "services/trade/trade_voucher_traits.h"

#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace torvane {

using cloud::Order;

namespace {

// Adds purchases and their lines one at a time, working out what the figures read of each.
class RecordsBuilder
{
public:
    // Keeps a reference, so the records must outlive the builder. The index starts empty and knows
    // nothing of names already in `products`, so the records should come in without any.
    explicit RecordsBuilder(PurchaseRecords &records)
        : m_records(records)
    { }

    void purchase(const QVariant &date, const QVariant &party, const QString &vendor)
    {
        PurchaseRecords::Purchase p;
        p.dateText = date.toString();
        p.date = DateFormat::parseIsoDate(p.dateText);
        p.party = party.toString();
        p.hasParty = !party.isNull();
        p.vendor = vendor;
        // Stands only while the purchase has no lines; the first line replaces it.
        p.product = QStringLiteral("No Product");
        // Lines are appended only for the newest purchase, so a purchase's lines sit together from
        // here on. With 5 lines stored and 2 added, they are places 5 and 6.
        p.firstLine = m_records.lines.size();
        m_records.purchases.append(p);
    }
    // `productText` is the name the purchase goes by when this is its first line.
    void line(const QString &name, const QString &forecastName, const QString &productText,
        double qty, double amount)
    {
        // The reference stays good to the end of the method, as what follows appends to `lines`
        // and `products` but not to `purchases`. A purchase must have been added already: last()
        // needs a list that is not empty.
        PurchaseRecords::Purchase &p = m_records.purchases.last();
        if (p.lineCount++ == 0)
            p.product = productText.isEmpty() ? QStringLiteral("Unknown Product") : productText;
        p.total += amount;
        // The name and the forecast name share one entry when they are equal; otherwise each gets
        // its own, such as "" and "Unknown" for an item row without a name.
        const int product = productIndex(name);
        m_records.lines.append(
            {product, forecastName == name ? product : productIndex(forecastName), qty, amount});
    }
    void sundry(const QVariant &amount, const QVariant &isPositive)
    {
        m_records.purchases.last().billSundry += PurchaseRecords::signedSundry(amount, isPositive);
    }

private:
    int productIndex(const QString &name)
    {
        // The check on the index matters when the very first name is empty: it equals the initial
        // m_lastName, and -1 would be returned as its place.
        if (m_lastIndex >= 0 && name == m_lastName)
            return m_lastIndex;
        auto found = m_index.constFind(name);
        if (found == m_index.constEnd()) {
            // The size before the append is the place the name is about to take: with two names
            // stored, the third gets 2. The insert and the append must stay paired, or the index
            // stops matching the list.
            found = m_index.insert(name, int(m_records.products.size()));
            m_records.products.append(name);
        }
        m_lastName = name;
        m_lastIndex = *found;
        return *found;
    }

    PurchaseRecords &m_records;
    QHash<QString, int> m_index;
    QString m_lastName; // lines of one product often follow each other
    int m_lastIndex = -1;
};

// Each voucher's lines as their rows in a table of lines, in the order read. A line joins the
// voucher whose id its link reads as, the way LinesByVoucher matches them; a voucher is looked up
// once for each line instead of a list kept for each voucher.
class LinePlaces
{
public:
    // Sorts the lines by counting: one pass finds each line's voucher and counts, the sums give
    // each voucher's start, and a last pass puts the lines in their slots.
    LinePlaces(const LinesByVoucher &voucherRows, qsizetype vouchers, const RowTable &lines,
        const QString &linkColumn)
        : m_start(size_t(vouchers) + 1, 0)
    {
        const int link = lines.column(linkColumn);
        std::vector<qsizetype> owner(size_t(lines.size()), -1);
        for (qsizetype l = 0; l < lines.size(); ++l) {
            // A line whose link matches no header keeps the owner -1 and is left out of m_rows.
            // Should several headers share an id, the line goes to the first of them, so it is
            // counted once.
            const QVariantList found = voucherRows.of(lines.at(l, link));
            if (found.isEmpty())
                continue;
            owner[size_t(l)] = found.first().value<qsizetype>();
            // Counts are kept one place to the right so that the sums below turn them into starts.
            // For three vouchers with 2, 0 and 1 lines, m_start holds 0, 2, 0, 1 and then 0, 2, 2,
            // 3.
            ++m_start[size_t(owner[size_t(l)]) + 1];
        }
        for (size_t v = 1; v < m_start.size(); ++v)
            m_start[v] += m_start[v - 1];
        m_rows.resize(size_t(m_start.back()));
        // A copy of the starts moves forward as slots are taken, leaving m_start intact for of().
        // Going through the lines in table order keeps that order within each voucher.
        std::vector<qsizetype> next(m_start.begin(), m_start.end() - 1);
        for (qsizetype l = 0; l < lines.size(); ++l)
            if (owner[size_t(l)] >= 0)
                m_rows[size_t(next[size_t(owner[size_t(l)])]++)] = l;
    }
    // `voucher` is a header row, from 0 to below the count given to the constructor. The span
    // points into m_rows, so it must not outlive this object; a voucher without lines gets an
    // empty one.
    std::span<const qsizetype> of(qsizetype voucher) const
    {
        return {m_rows.data() + m_start[size_t(voucher)],
            size_t(m_start[size_t(voucher) + 1] - m_start[size_t(voucher)])};
    }

private:
    std::vector<qsizetype> m_start; // where each voucher's lines begin in m_rows
    std::vector<qsizetype> m_rows;
};

// The header rows under their vouchers' ids.
LinesByVoucher rowsById(const RowTable &headers)
{
    const int id = headers.column(TradeColumns::id);
    LinesByVoucher byId;
    // The value filed is the row number as a qsizetype, the type LinePlaces takes back out.
    for (qsizetype r = 0; r < headers.size(); ++r)
        byId.add(headers.at(r, id), QVariant::fromValue(r));
    return byId;
}

// The header rows' places in the order PurchaseService lists purchases; none when they stand
// in it.
std::optional<QList<qsizetype>> listingOrder(const RowTable &headers)
{
    const int date = headers.column(TradeColumns::voucherDate),
              number = headers.column(TradeColumns::voucherNumber);
    QStringList dates, numbers;
    dates.reserve(headers.size());
    numbers.reserve(headers.size());
    for (qsizetype r = 0; r < headers.size(); ++r) {
        dates.append(headers.at(r, date).toString());
        numbers.append(headers.at(r, number).toString());
    }
    return PurchaseService::listingOrder(dates, numbers);
}

// Errors are left to read(), which drops whatever had been added by then.
void readPurchases(PurchaseRecords &records, const QString &userId)
{
    const TradeVoucherTraits &traits = TradeVoucherTraits::of(TradeKind::Purchase);
    const RowTable headers = SignedInOwner::from(traits.headerTable, userId)
                                 .select(QStringLiteral("id, voucher_number, voucher_date, party"))
                                 .order(TradeColumns::voucherDate, Order::Asc)
                                 .order(TradeColumns::id, Order::Asc)
                                 .executeTable();
    const RowTable items = SignedInOwner::from(traits.itemTable, userId)
                               .select(traits.linkColumn + QStringLiteral(", item, qty, amount"))
                               .executeTable();
    const RowTable sundries
        = SignedInOwner::from(traits.sundryTable, userId)
              .select(traits.linkColumn + QStringLiteral(", amount, is_positive"))
              .executeTable();
    const LinesByVoucher byId = rowsById(headers);
    const LinePlaces itemsOf(byId, headers.size(), items, traits.linkColumn);
    const LinePlaces sundriesOf(byId, headers.size(), sundries, traits.linkColumn);
    const int date = headers.column(TradeColumns::voucherDate),
              party = headers.column(QStringLiteral("party"));
    const int item = items.column(QStringLiteral("item")),
              qty = items.column(QStringLiteral("qty")),
              amount = items.column(QStringLiteral("amount"));
    const int sundryAmount = sundries.column(QStringLiteral("amount")),
              positive = sundries.column(QStringLiteral("is_positive"));
    const auto order = listingOrder(headers);
    RecordsBuilder add(records);
    records.purchases.reserve(headers.size());
    records.lines.reserve(items.size());
    for (qsizetype i = 0; i < headers.size(); ++i) {
        // i is the place in the listing and r the header row. The lines were grouped by header
        // row, so they are asked for with r; i would hand purchases each other's lines wherever
        // the two orders differ.
        const qsizetype r = order ? order->at(i) : i;
        const QVariant &partyValue = headers.at(r, party);
        add.purchase(headers.at(r, date), partyValue, RowValues::text(partyValue));
        for (const qsizetype l : itemsOf.of(r)) {
            const QString name = items.at(l, item).toString();
            add.line(name, name, name, items.at(l, qty).toDouble(), items.at(l, amount).toDouble());
        }
        for (const qsizetype l : sundriesOf.of(r))
            add.sundry(sundries.at(l, sundryAmount), sundries.at(l, positive));
    }
}

// Blank categories are skipped, so a product without one has no entry. When a name repeats, the
// later product with a category wins. A failure gives an empty map and does not reach the caller.
QHash<QString, QString> productCategories()
{
    QHash<QString, QString> out;
    try {
        for (const Row &product : ProductService::namedProducts()) {
            const QString category = product.value(QStringLiteral("category")).toString().trimmed();
            if (!category.isEmpty())
                out.insert(product.value(QStringLiteral("product_name")).toString(), category);
        }
    } catch (const std::exception &) {
        return {};
    }
    return out;
}

} // namespace

PurchaseRecords PurchaseRecords::read()
{
    PurchaseRecords records;
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return records;
    try {
        readPurchases(records, userId);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("❌ Error fetching purchases: %1").arg(error.what()));
        // Purchases read before the failure go too, so no total is drawn from part of the books.
        // The categories are still fetched below.
        records = {};
    }
    records.categoryOfProduct = productCategories();
    return records;
}

PurchaseRecords PurchaseRecords::fromRows(
    const RowList &purchases, const QHash<QString, QString> &categoryOfProduct)
{
    PurchaseRecords records;
    records.categoryOfProduct = categoryOfProduct;
    RecordsBuilder add(records);
    for (const Row &purchase : purchases) {
        // The stored party is kept apart from the vendor, which falls back to other fields: a row
        // with only an account has hasParty false and that account as its vendor.
        add.purchase(purchase.value(QStringLiteral("voucher_date")),
            purchase.value(QStringLiteral("party")),
            RowValues::firstText(purchase, {"party", "vendor", "account"}));
        const QVariantList items = MLPurchasePredictor::itemsOf(purchase);
        for (const QVariant &value : items) {
            const Row item = value.toMap();
            const auto named = item.constFind(QStringLiteral("item"));
            // The forecast name is "Unknown" only where the row has no "item" key at all; a key
            // holding null or "" gives an empty name. The product shown for the purchase falls
            // back further, to "product" and "description".
            add.line(item.value(QStringLiteral("item")).toString(),
                named != item.constEnd() ? named->toString() : QStringLiteral("Unknown"),
                RowValues::firstText(item, {"item", "product", "description"}),
                item.value(QStringLiteral("qty")).toDouble(),
                item.value(QStringLiteral("amount")).toDouble());
        }
        const QVariantList sundries = purchase.value(QStringLiteral("bill_sundry_items")).toList();
        for (const QVariant &value : sundries) {
            const Row sundry = value.toMap();
            add.sundry(sundry.value(QStringLiteral("amount")),
                sundry.value(QStringLiteral("is_positive")));
        }
    }
    return records;
}

// The sign comes from the flag alone, not from the amount: -50 with a null flag counts as 50, and
// with a flag that oneOrTrue() turns down it stays -50. A row without the field gives a null flag,
// hence an addition.
double PurchaseRecords::signedSundry(const QVariant &amount, const QVariant &isPositive)
{
    const double size = std::abs(amount.toDouble());
    return isPositive.isNull() || ModelFields::oneOrTrue(isPositive) ? size : -size;
}

} // namespace torvane
