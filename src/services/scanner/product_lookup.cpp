/*
 * Turns product rows into entries with the scanner's own keys and resolves scanned codes against
 * them. The path runs from entriesFromRows() to codesOf() and on to find(), which hands a match to
 * foundProduct() and otherwise tries to read the code itself as a product payload. Codes and
 * entries are tied by position alone, so the codes have to be made again whenever the list
 * changes. The functions keep no state between calls.
 */
#include "services/scanner/product_lookup.h"

#include "core/console.h"
#include "core/row_values.h"
#include "services/stock/product_qr_payload.h"

#include <algorithm>

namespace torvane {

// Database column names end here: foundProduct() and codesOf() read the keys written below, so a
// key renamed here must be renamed there as well. The id keeps its stored type, while the other
// values are brought to text or number.
Row ProductLookup::entryFromRow(const Row &row)
{
    return Row {
        {QStringLiteral("id"), row.value(QStringLiteral("id"))},
        {QStringLiteral("name"), RowValues::text(row, "product_name")},
        {QStringLiteral("category"), RowValues::text(row, "category")},
        {QStringLiteral("unit"), RowValues::text(row, "unit")},
        {QStringLiteral("onMrpPrice"), RowValues::number(row, "price")},
        {QStringLiteral("onSalePrice"), RowValues::number(row, "sale_price")},
        {QStringLiteral("description"), RowValues::text(row, "description")},
        {QStringLiteral("hsnCode"), RowValues::text(row, "hsn_code")},
        // The row's stored stock is its opening stock; the table has no other stock quantity.
        {QStringLiteral("openingStockBalance"), RowValues::number(row, "opening_stock_units")},
        {QStringLiteral("qr_code"), RowValues::text(row, "qr_code")},
    };
}

RowList ProductLookup::entriesFromRows(const RowList &rows)
{
    RowList out;
    out.reserve(rows.size());
    for (const Row &row : rows)
        out.append(entryFromRow(row));
    return out;
}

// The name serves as the id of the result, and the entry's own id is not passed on. Several values
// stand under more than one key: the one stock figure fills `stock`, `openingStockBalance` and
// `opening_stock`, and the MRP fills `price` and `onMrpPrice`.
Row ProductLookup::foundProduct(const Row &entry, const QString &code)
{
    const QString name = RowValues::text(entry, "name");
    const double mrp = RowValues::number(entry, "onMrpPrice");
    const double stock = RowValues::number(entry, "openingStockBalance");
    const QString hsn = RowValues::text(entry, "hsnCode");
    return Row {
        {QStringLiteral("id"), name},
        {QStringLiteral("name"), name},
        {QStringLiteral("barcode"), code},
        {QStringLiteral("price"), mrp},
        {QStringLiteral("onMrpPrice"), mrp},
        {QStringLiteral("onSalePrice"), RowValues::number(entry, "onSalePrice")},
        {QStringLiteral("stock"), stock},
        {QStringLiteral("category"), RowValues::text(entry, "category")},
        {QStringLiteral("unit"), RowValues::text(entry, "unit")},
        {QStringLiteral("description"), RowValues::text(entry, "description")},
        {QStringLiteral("hsnCode"), hsn},
        {QStringLiteral("hsn_code"), hsn},
        {QStringLiteral("qr_code"), RowValues::text(entry, "qr_code")},
        {QStringLiteral("openingStockBalance"), stock},
        {QStringLiteral("opening_stock"), stock},
    };
}

std::optional<Row> ProductLookup::productFromPayload(const QString &code)
{
    // A plain substring test turns ordinary barcodes away before any parsing; the marker may stand
    // anywhere in the code.
    if (!code.contains(QStringLiteral("PRODUCT:")))
        return std::nullopt;
    const auto payload = ProductQrPayload::parse(code, ProductQrPayload::Reading::Lenient);
    if (!payload)
        return std::nullopt;
    // Only the name and the price come from the payload. The price is used as the MRP too, and the
    // sale price and the stock are set to 0 because no product row stands behind this map.
    return Row {
        {QStringLiteral("id"), payload->name},
        {QStringLiteral("name"), payload->name},
        {QStringLiteral("barcode"), code},
        {QStringLiteral("price"), payload->price},
        {QStringLiteral("onMrpPrice"), payload->price},
        {QStringLiteral("onSalePrice"), 0.0},
        {QStringLiteral("stock"), 0.0},
        {QStringLiteral("category"), QStringLiteral("Scanned Product")},
        {QStringLiteral("unit"), QStringLiteral("Pcs")},
        {QStringLiteral("description"), QStringLiteral("Product scanned from QR code")},
        {QStringLiteral("hsnCode"), QString()},
        {QStringLiteral("qr_code"), code},
        {QStringLiteral("openingStockBalance"), 0.0},
    };
}

ProductLookup::Codes ProductLookup::codesOf(const RowList &entries)
{
    Codes codes;
    codes.payloads.reserve(entries.size());
    codes.names.reserve(entries.size());
    for (const Row &entry : entries) {
        // An entry without a payload or name still adds an empty text, so position i means the
        // same entry in both lists.
        codes.payloads.append(entry.value(QStringLiteral("qr_code")).toString());
        codes.names.append(entry.value(QStringLiteral("name")).toString());
    }
    return codes;
}

std::optional<Row> ProductLookup::find(
    const RowList &entries, const Codes &codes, const QString &code)
{
    Console::print(QStringLiteral("🔍 Searching for barcode: %1 among %2 products")
                       .arg(code)
                       .arg(entries.size()));
    // The shorter length bounds the loop, so codes made from a shorter list do not lead to a read
    // past their end; entries beyond them are not searched.
    const qsizetype count = std::min(entries.size(), codes.payloads.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Both tests run on one entry before the next is looked at, so the list order decides
        // between several matches. The payload must be equal to the letter, while "tea" finds the
        // name "Green Tea".
        if (codes.payloads.at(i) == code || codes.names.at(i).contains(code, Qt::CaseInsensitive)) {
            const Row &entry = entries.at(i);
            Console::done(
                QStringLiteral("Product found in database: ") + RowValues::text(entry, "name"));
            return foundProduct(entry, code);
        }
    }
    // Tried only after the whole list has failed, so a stored product takes precedence over what
    // the code says about itself.
    if (auto product = productFromPayload(code)) {
        Console::done(QStringLiteral("QR Product parsed: ") + RowValues::text(*product, "name"));
        return product;
    }
    Console::failure(QStringLiteral("Product not found for barcode: ") + code);
    return std::nullopt;
}

std::optional<Row> ProductLookup::find(const RowList &entries, const QString &code)
{
    // Builds the codes anew on each call; repeated scans of one list are cheaper through the
    // overload that takes them.
    return find(entries, codesOf(entries), code);
}

QString ProductLookup::qrNumber(const QString &payload, qint64 nowMs)
{
    const auto parsed = ProductQrPayload::parse(payload, ProductQrPayload::Reading::Lenient);
    // A payload that cannot be parsed and one whose time is 0 or less both fall back to `nowMs`; a
    // time of 1700000000000 gives "QR-1700000000000".
    const qint64 id = parsed && parsed->generatedAtMs > 0 ? parsed->generatedAtMs : nowMs;
    return QStringLiteral("QR-") + QString::number(id);
}

QString ProductLookup::codeType(const QString &code)
{
    // A code of exactly 20 characters is still a "Barcode"; one of 21 is a "QR".
    return code.size() > kBarcodeMaxLength ? QStringLiteral("QR") : QStringLiteral("Barcode");
}

} // namespace torvane
