#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The scanner's side of the products: one entry per product row, a scanned code matched against
// the entries, and the product a scanned payload describes when no entry matches.
class ProductLookup
{
public:
    static constexpr int kBarcodeMaxLength = 20;

    // name, category, unit, onMrpPrice, onSalePrice, description, hsnCode,
    // openingStockBalance (the opening stock) and qr_code of a `products` row (empty text or 0
    // when null), and its id.
    static Row entryFromRow(const Row &row);
    static RowList entriesFromRows(const RowList &rows);

    // The entries' payloads and names side by side, made once per list: a scan then reads
    // no entry's map until one matches.
    struct Codes
    {
        QStringList payloads;
        QStringList names;
    };
    static Codes codesOf(const RowList &entries);

    // The first entry whose payload equals `code` or whose name holds it (any case), as the
    // detail page's map; else the product a payload in `code` names; else nothing. `codes`
    // are the entries' own.
    static std::optional<Row> find(const RowList &entries, const Codes &codes, const QString &code);
    static std::optional<Row> find(const RowList &entries, const QString &code);
    static Row foundProduct(const Row &entry, const QString &code);
    static std::optional<Row> productFromPayload(const QString &code);

    // "QR-" and the payload's id; `nowMs` when the payload carries none.
    static QString qrNumber(const QString &payload, qint64 nowMs);
    // "QR" for codes longer than a barcode, else "Barcode".
    static QString codeType(const QString &code);
};

} // namespace torvane
