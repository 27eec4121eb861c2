#pragma once

#include "core/row.h"
#include "services/trade/trade_kind.h"

#include <QString>

#include <optional>

namespace torvane {

// The read side of sales and purchases, for the signed-in user: vouchers with their lines
// under the kind's keys, one voucher by id, and the number and id checks. Each raises when the
// read fails; the services turn that into their neutral answers.
class TradeLookups
{
public:
    // The select lists of each table; the header's names `id` and `voucher_date`.
    struct Columns
    {
        QString header = QStringLiteral("*");
        QString items = QStringLiteral("*");
        QString sundries = QStringLiteral("*");
    };
    // By voucher date, then as entered; empty when nobody is signed in.
    static RowList withLines(TradeKind kind, const Columns &columns);
    static RowList withLines(TradeKind kind);
    // The vouchers of these ids with their lines, in the order of the ids; an id the user has
    // no voucher of is left out.
    static RowList withLinesOf(TradeKind kind, const QVariantList &ids);
    static std::optional<Row> one(TradeKind kind, const QString &id);
    // Whether a voucher of the user other than `exceptId` bears the number in its stored form;
    // raises when nobody is signed in, so an unanswered check is never taken for a free number.
    // `ownNumber`, the number the voucher left out already bears, stays its own even where
    // another voucher bears it too (sales numbers need not be unique).
    static bool numberTaken(TradeKind kind, const QString &number,
        const std::optional<QString> &exceptId = std::nullopt,
        const std::optional<QString> &ownNumber = std::nullopt);
    static bool exists(TradeKind kind, const QString &id);

private:
    // Reads the lines of `vouchers` (of `ids` when given, else every line of the user) and
    // puts them under the kind's keys.
    static void attachLines(TradeKind kind, RowList &vouchers, const QString &userId,
        const Columns &columns, const QVariantList &ids);
};

} // namespace torvane
