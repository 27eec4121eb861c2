#include "trade_lookups.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/account_resolver.h"
#include "services/signin/signed_in_owner.h"
#include "services/trade/trade_columns.h"
#include "services/trade/trade_voucher_traits.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace torvane {

using cloud::Order;

namespace {

using Traits = TradeVoucherTraits;

void attach(Row &voucher, const QStringList &keys, const QVariantList &rows)
{
    for (const QString &key : keys)
        voucher.insert(key, rows);
}

// The lines' select list with the link the grouping needs.
QString withLink(const QString &columns, const QString &link)
{
    return columns.trimmed() == QLatin1String("*") ? columns
                                                   : link + QStringLiteral(", ") + columns;
}

// Each row's value of the column.
QVariantList valuesOf(const RowList &rows, const QString &column)
{
    QVariantList values;
    values.reserve(rows.size());
    for (const Row &row : rows)
        values.append(row.value(column));
    return values;
}

bool allWhole(const QVariantList &values)
{
    return std::all_of(values.cbegin(), values.cend(),
        [](const QVariant &value) { return value.typeId() == QMetaType::LongLong; });
}

// The lines under each voucher id, the vouchers' ids and the lines' links compared as texts;
// where all of them are whole numbers (the embedded store's), as numbers, which is the same
// comparison without a text made for each.
template <typename Key> class LinesById
{
public:
    LinesById(const QVariantList &links, const RowList &lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            m_lines[keyOf(links.at(i))].append(lines.at(i));
    }

    QVariantList of(const QVariant &id) const { return m_lines.value(keyOf(id)); }

private:
    static Key keyOf(const QVariant &value)
    {
        if constexpr (std::is_same_v<Key, qint64>)
            return value.toLongLong();
        else
            return value.toString();
    }

    QHash<Key, QVariantList> m_lines;
};

template <typename Key>
void attachLines(RowList &vouchers, const QVariantList &ids, const Traits &traits,
    const QVariantList &itemLinks, const RowList &items, const QVariantList &sundryLinks,
    const RowList &sundries)
{
    const LinesById<Key> itemsOf(itemLinks, items), sundriesOf(sundryLinks, sundries);
    for (qsizetype i = 0; i < vouchers.size(); ++i) {
        attach(vouchers[i], traits.listedItemKeys, itemsOf.of(ids.at(i)));
        attach(vouchers[i], traits.sundryKeys, sundriesOf.of(ids.at(i)));
    }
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
    const auto linesOf = [&](const QString &table, const QString &select) {
        return SignedInOwner::from(table, *userId)
            .select(withLink(select, traits.linkColumn))
            .execute();
    };
    const RowList items = linesOf(traits.itemTable, columns.items);
    const RowList sundries = linesOf(traits.sundryTable, columns.sundries);
    const QVariantList ids = valuesOf(vouchers, TradeColumns::id);
    const QVariantList itemLinks = valuesOf(items, traits.linkColumn);
    const QVariantList sundryLinks = valuesOf(sundries, traits.linkColumn);
    if (allWhole(ids) && allWhole(itemLinks) && allWhole(sundryLinks))
        attachLines<qint64>(vouchers, ids, traits, itemLinks, items, sundryLinks, sundries);
    else
        attachLines<QString>(vouchers, ids, traits, itemLinks, items, sundryLinks, sundries);
    return vouchers;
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
    attach(*voucher, traits.loadedItemKeys, linesOf(traits.itemTable));
    attach(*voucher, traits.sundryKeys, linesOf(traits.sundryTable));
    return voucher;
}

bool TradeLookups::numberTaken(TradeKind kind, const QString &number,
    const std::optional<QString> &exceptId, const std::optional<QString> &ownNumber)
{
    if (ownNumber && *ownNumber == number)
        return false;
    const Traits &traits = Traits::of(kind);
    // Two rows at most: one of them may be the voucher left out.
    const RowList rows = SignedInOwner::from(traits.headerTable, SignedInOwner::requireUserId())
                             .select(TradeColumns::id)
                             .eq(TradeColumns::voucherNumber, traits.storedNumber(number))
                             .limit(2)
                             .execute();
    for (const Row &row : rows)
        if (!exceptId || row.value(TradeColumns::id).toString() != *exceptId)
            return true;
    return false;
}

bool TradeLookups::exists(TradeKind kind, const QString &id)
{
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
