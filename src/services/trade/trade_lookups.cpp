/*
 * Reads voucher headers and their lines in separate queries and joins them in memory by the kind's
 * link column. The list reads fetch the lines of many vouchers with one query per line table,
 * while the read of one voucher asks for its own lines alone. The kind's traits name the tables,
 * the link column and the keys, so one path serves each kind. Signed out, the reads of vouchers
 * answer empty, but the number and id checks go through requireUserId.
 */
#include "trade_lookups.h"

#include "cloud/client/supabase_service.h"
#include "services/base/account_resolver.h"
#include "services/base/kept_lookups.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/trade/lines_by_voucher.h"
#include "services/trade/trade_voucher_traits.h"

#include <QHash>

#include <stdexcept>

namespace torvane {

using cloud::Order;

namespace {

using Traits = TradeVoucherTraits;

void attach(Row &voucher, const QStringList &keys, const QVariantList &rows)
{
    // A kind may list the same lines under several keys; each key gets the full set.
    for (const QString &key : keys)
        voucher.insert(key, rows);
}

// The lines' select list with the link the grouping needs.
QString withLink(const QString &columns, const QString &link)
{
    // A star already brings the link column. A narrower list may lack it, and the lines could then
    // not be matched to their vouchers, so it is put in front: "qty, unit" becomes the link, then
    // qty and unit.
    return columns.trimmed() == QLatin1String("*") ? columns
                                                   : link + QStringLiteral(", ") + columns;
}

} // namespace

RowList TradeLookups::withLines(TradeKind kind)
{
    return withLines(kind, Columns {});
}

RowList TradeLookups::withLines(TradeKind kind, const Columns &columns)
{
    const Traits &traits = Traits::of(kind);
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    RowList vouchers = SignedInOwner::from(traits.headerTable, *userId)
                           .select(columns.header)
                           .order(TradeColumns::voucherDate, Order::Asc)
                           .order(TradeColumns::id, Order::Asc)
                           .execute();
    // The empty id list asks for the user's lines without a limit to certain vouchers, which suits
    // a read of the whole list.
    attachLines(kind, vouchers, *userId, columns, {});
    return vouchers;
}

RowList TradeLookups::withLinesOf(TradeKind kind, const QVariantList &ids)
{
    const Traits &traits = Traits::of(kind);
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || ids.isEmpty())
        return {};
    const RowList found = SignedInOwner::from(traits.headerTable, *userId)
                              .select(QStringLiteral("*"))
                              .in(TradeColumns::id, ids)
                              .execute();
    // The read by ids asks for no order, so the rows are indexed by id and then picked in the
    // caller's order. For ids 7, 3, 9 and found rows 3 and 7, the result is 7, 3. An id given
    // twice yields its voucher twice.
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < found.size(); ++i)
        at.insert(found.at(i).value(TradeColumns::id).toString(), i);
    RowList vouchers;
    for (const QVariant &id : ids)
        if (const auto place = at.constFind(id.toString()); place != at.cend())
            vouchers.append(found.at(*place));
    attachLines(kind, vouchers, *userId, Columns {}, ids);
    return vouchers;
}

void TradeLookups::attachLines(TradeKind kind, RowList &vouchers, const QString &userId,
    const Columns &columns, const QVariantList &ids)
{
    const Traits &traits = Traits::of(kind);
    const auto linesOf = [&](const QString &table, const QString &select) {
        cloud::Query lines
            = SignedInOwner::from(table, userId).select(withLink(select, traits.linkColumn));
        // An empty list here means no restriction, not no lines. A caller that wants the lines of
        // certain vouchers must therefore return early when it has no ids, as withLinesOf does.
        if (!ids.isEmpty())
            lines.in(traits.linkColumn, ids).order(TradeColumns::id, Order::Asc);
        LinesByVoucher byVoucher;
        for (const Row &row : lines.execute())
            byVoucher.add(row.value(traits.linkColumn), row);
        return byVoucher;
    };
    // Both tables are read and grouped before the loop, so the number of line queries stays at two
    // however many vouchers there are.
    const LinesByVoucher items = linesOf(traits.itemTable, columns.items);
    const LinesByVoucher sundries = linesOf(traits.sundryTable, columns.sundries);
    for (Row &voucher : vouchers) {
        const QVariant id = voucher.value(TradeColumns::id);
        attach(voucher, traits.listedItemKeys, items.of(id));
        attach(voucher, traits.sundryKeys, sundries.of(id));
    }
}

std::optional<Row> TradeLookups::one(TradeKind kind, const QString &id)
{
    const Traits &traits = Traits::of(kind);
    const auto userId = SupabaseService::getCurrentUserId();
    const QVariant key = AccountResolver::idOrNull(id);
    if (!userId || key.isNull())
        return std::nullopt;
    auto voucher = SignedInOwner::from(traits.headerTable, *userId)
                       .select(QStringLiteral("*"))
                       .eq(TradeColumns::id, key)
                       .maybeSingle();
    if (!voucher)
        return std::nullopt;
    const auto linesOf = [&](const QString &table) {
        QVariantList lines;
        for (const Row &row : SignedInOwner::from(table, *userId)
                                  .select(QStringLiteral("*"))
                                  .eq(traits.linkColumn, key)
                                  .execute())
            lines.append(row);
        return lines;
    };
    // A voucher loaded alone takes its item keys from loadedItemKeys, whereas the lists use
    // listedItemKeys; a change to one set does not reach the other.
    attach(*voucher, traits.loadedItemKeys, linesOf(traits.itemTable));
    attach(*voucher, traits.sundryKeys, linesOf(traits.sundryTable));
    return voucher;
}

bool TradeLookups::numberTaken(TradeKind kind, const QString &number,
    const std::optional<QString> &exceptId, const std::optional<QString> &ownNumber)
{
    // An edit that keeps its number is answered without a read, and before the sign-in check
    // below.
    if (ownNumber && *ownNumber == number)
        return false;
    const Traits &traits = Traits::of(kind);
    const QString userId = SignedInOwner::requireUserId();
    // The comparison and the kept answer both use the stored form, so two typings that are stored
    // alike count as the same number.
    const QString stored = traits.storedNumber(number);
    // An import checks a voucher's number before its save and the save checks it again: the
    // second look is kept until the table is written.
    const RowList rows
        = KeptLookups::value(traits.headerTable, userId + QStringLiteral("/number/") + stored, [&] {
              // Two rows at most: one of them may be the voucher left out.
              return QVariant::fromValue(SignedInOwner::from(traits.headerTable, userId)
                                             .select(TradeColumns::id)
                                             .eq(TradeColumns::voucherNumber, stored)
                                             .limit(2)
                                             .execute());
          }).value<RowList>();
    // With voucher 5 left out, a single row 5 means the number is free, while rows 5 and 8 mean it
    // is taken. Without an id to leave out, one row is enough.
    for (const Row &row : rows)
        if (!exceptId || row.value(TradeColumns::id).toString() != *exceptId)
            return true;
    return false;
}

bool TradeLookups::exists(TradeKind kind, const QString &id)
{
    // Asked before the id is looked at, so a signed-out caller gets an exception and not a false
    // that reads as "no such voucher".
    const QString userId = SignedInOwner::requireUserId();
    const QVariant key = AccountResolver::idOrNull(id);
    if (key.isNull())
        return false;
    return SignedInOwner::from(Traits::of(kind).headerTable, userId)
        .select(TradeColumns::id)
        .eq(TradeColumns::id, key)
        .maybeSingle()
        .has_value();
}

} // namespace torvane
