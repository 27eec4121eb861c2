#pragma once

#include "cloud/local/local_trade_list_voucher.h"
#include "core/natural_order.h"

#include <QDateTime>
#include <QSet>
#include <QVarLengthArray>
#include <QVariantMap>

#include <optional>
#include <variant>
#include <vector>

namespace torvane::cloud {

// The p_kind and p_query of the embedded list procedures (trade_list_page, trade_list_totals):
// which vouchers the list keeps and where each stands. The rules are the sales and purchase
// lists' own, so a long list paged from the store searches, sorts and filters as a short one
// held whole does:
// - the search (ignoring case) looks in the number, the party, the notes, the quantities (for
//   purchases only a text a number's short form can hold) and the first two items' names;
// - a sort by date, number, party, quantity (purchases), items' amount or total; a sort by any
//   other column keeps the order;
// - the list's own order: sales by date text, then as entered; purchases by day, then by number
//   with digit runs by value; filtered purchases by day, then by the value of all the number's
//   digits;
// - the filters: dated purchases within the two moments, totals within the two bounds, and
//   exact party, GST nature and material centre matches.
class LocalTradeListQuery
{
public:
    // Raises 22023 for a kind that is neither 'sales' nor 'purchases'.
    explicit LocalTradeListQuery(const QVariantMap &params);

    bool purchases() const { return m_purchases; }
    // Nothing searched, sorted or filtered: the list in its own order.
    bool isPlain() const;
    // Whether what the vouchers' lines add up to is asked for.
    bool needsLines() const;
    bool keeps(const LocalTradeListVoucher &voucher) const;

    // A number compared with its digit runs by value.
    struct NaturalText
    {
        QString text;
    };
    using SortKey = std::variant<qint64, double, QString, NaturalText, NaturalOrder::DigitsKey>;
    // A voucher's place in the list: its keys in the order they count, then where it was read
    // (`read`: the vouchers are read by date, then as entered, for sales; as entered for
    // purchases).
    struct Place
    {
        qint64 id = 0;
        qint64 read = 0;
        QVarLengthArray<SortKey, 2> keys;
    };
    Place place(const LocalTradeListVoucher &voucher, qint64 read) const;
    bool before(const Place &a, const Place &b) const;
    // Whether the vouchers stand in list order as read: nothing sorts them.
    bool inReadOrder() const { return m_ascending.empty(); }

private:
    enum class Key { None, Moment, Day, Text, Number, Party, Quantity, Items, Total };
    bool filtered() const;
    Key keyOf(const QString &column) const;
    SortKey sortKey(Key key, const LocalTradeListVoucher &voucher) const;
    bool searchFinds(const LocalTradeListVoucher &voucher) const;
    bool filterKeeps(const LocalTradeListVoucher &voucher) const;

    bool m_purchases = false;
    QString m_search;
    bool m_searchesQuantity = false;
    std::vector<std::pair<Key, bool>> m_sorts; // with their direction: ascending
    std::vector<bool> m_ascending; // of each key of a place
    std::optional<QDateTime> m_from;
    std::optional<QDateTime> m_through;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    std::optional<QSet<QString>> m_parties;
    std::optional<QSet<QString>> m_gstNatures;
    std::optional<QSet<QString>> m_materialCentres;
};

} // namespace torvane::cloud
