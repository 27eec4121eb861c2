#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/line_icon.h"

#include <QColor>
#include <QString>
#include <QVariantList>

namespace torvane {

// How the voucher sheet reads the voucher it shows: the caller's map (voucherType, voucherNo,
// date, debit, credit, narration) and the loaded row (voucher_type, voucher_no, id, entries).
class VoucherSheetData
{
public:
    struct Mark
    {
        LineIcon::Kind icon;
        AppTheme::Role color; // the glyph's
        const char *tone; // the style sheet's tone for its tiles and tints
    };
    // Payment orange, receipt green, journal blue, sales purple, purchase teal, else grey.
    static Mark markOf(const QString &type);

    static QString typeOf(const Row &voucher); // voucherType, else voucher_type
    static QString numberOf(const Row &voucher); // voucherNo, else voucher_no
    // The stored id the delete takes: id, else transactionId; empty without one.
    static QString transactionIdOf(const Row &voucher);
    // "dd MMM yyyy" of the map's `date`; today for a date that does not read.
    static QString dateText(const Row &voucher);

    // The lines in line order (entry_order, else order_index, else 0), things that are not maps
    // kept in their places.
    static QVariantList sortedEntries(const Row &voucher);
    // Up to three account names of the lines ("A, B, C and 2 more"); without any, the map's
    // accountName, else account, else "N/A".
    static QString accountsText(const Row &voucher);
    // The line's amounts and narration under either spelling.
    static double debitOf(const Row &entry);
    static double creditOf(const Row &entry);
    static QString narrationOf(const Row &entry);
};

} // namespace torvane
