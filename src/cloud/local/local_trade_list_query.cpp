/*
 * Turns the parameters of a list request into filters, a search text and sort keys, and applies
 * them to one voucher at a time. The constructor settles the kind first, because the meaning of a
 * sort column and the list's own order depend on it. keeps() decides whether a voucher belongs to
 * the list, place() reduces it to comparable keys so that the voucher itself need not be held, and
 * before() orders two places. The keys of place() and the directions in m_ascending run in
 * parallel, so a change to one needs the same change to the other.
 */
#include "cloud/local/local_trade_list_query.h"

#include "cloud/client/cloud_error.h"
#include "core/date_format.h"
#include "core/models/model_fields.h"

#include <algorithm>

namespace torvane::cloud {

namespace {

using Voucher = LocalTradeListVoucher;

// A missing or null moment means no bound, while a text that cannot be read as an ISO time is
// refused with 22007 and not ignored.
std::optional<QDateTime> momentParam(const QVariantMap &query, const char *name)
{
    const QVariant value = query.value(QString::fromLatin1(name));
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        throw CloudError(QStringLiteral("22007"),
            QStringLiteral("invalid input syntax for type timestamp: \"%1\"")
                .arg(value.toString()));
    return moment;
}

// Kept optional so that a bound of 0 differs from no bound at all.
std::optional<double> boundParam(const QVariantMap &query, const char *name)
{
    const QVariant value = query.value(QString::fromLatin1(name));
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toDouble();
}

// An empty list means no filter, not a filter that keeps nothing.
std::optional<QSet<QString>> choiceParam(const QVariantMap &query, const char *name)
{
    const QStringList texts = query.value(QString::fromLatin1(name)).toStringList();
    if (texts.isEmpty())
        return std::nullopt;
    return QSet<QString>(texts.cbegin(), texts.cend());
}

// Whether the text, ignoring case, can be found in a number's short form: digits, a point, a
// sign, "inf" and "nan"; a character outside ASCII is let through.
bool canBeInShortForm(const QString &text)
{
    static const QLatin1StringView letters("0123456789.-infaINFA");
    return std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return c.unicode() >= 0x80 || letters.contains(c); });
}

// A date that cannot be read counts as 1970-01-01, Julian day 2440588, so it sorts before later
// dates when ascending.
qint64 lenientDay(const QString &date)
{
    const auto parsed = ModelFields::parseLenient(date);
    return (parsed ? parsed->date() : QDate(1970, 1, 1)).toJulianDay();
}

template <typename T> int listOrder(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Both keys must hold the same type, or std::get throws. That holds for places of one query, as
// the type at each position follows from the sort key and not from the voucher.
int compareKeys(const LocalTradeListQuery::SortKey &a, const LocalTradeListQuery::SortKey &b)
{
    return std::visit(
        [&b](const auto &x) -> int {
            using T = std::decay_t<decltype(x)>;
            const T &y = std::get<T>(b);
            // Two texts of which neither is less than the other tie here, even if they are spelled
            // differently, and the next key decides.
            if constexpr (std::is_same_v<T, LocalTradeListQuery::NaturalText>)
                return NaturalOrder::less(x.text, y.text) ? -1
                    : NaturalOrder::less(y.text, x.text)  ? 1
                                                          : 0;
            else
                return listOrder(x, y);
        },
        a);
}

} // namespace

LocalTradeListQuery::LocalTradeListQuery(const QVariantMap &params)
{
    const QString kind = params.value(QStringLiteral("p_kind")).toString();
    if (kind != QLatin1String("sales") && kind != QLatin1String("purchases"))
        throw CloudError(
            QStringLiteral("22023"), QStringLiteral("unknown trade list kind: \"%1\"").arg(kind));
    // Must be set before the sorts are read, since keyOf() looks at it.
    m_purchases = kind == QLatin1String("purchases");
    const QVariantMap query = params.value(QStringLiteral("p_query")).toMap();
    m_search = query.value(QStringLiteral("search")).toString();
    // A purchase search for "bolt" fails at the "b" and so skips the quantity text of every
    // voucher, while "12.5" looks there too. Sales always search it.
    m_searchesQuantity = !m_purchases || canBeInShortForm(m_search);
    for (const QVariant &entry : query.value(QStringLiteral("sorts")).toList()) {
        const QVariantMap sort = entry.toMap();
        const Key key = keyOf(sort.value(QStringLiteral("key")).toString());
        // An unknown column is dropped without an error, and the sorts after it move up.
        if (key != Key::None)
            m_sorts.emplace_back(key, sort.value(QStringLiteral("ascending"), true).toBool());
    }
    m_from = momentParam(query, "from");
    m_through = momentParam(query, "through");
    m_minimum = boundParam(query, "minimum_total");
    m_maximum = boundParam(query, "maximum_total");
    m_parties = choiceParam(query, "parties");
    m_gstNatures = choiceParam(query, "gst_natures");
    m_materialCentres = choiceParam(query, "material_centres");
    for (const auto &sort : m_sorts)
        m_ascending.push_back(sort.second);
    // A purchase list's own order, and before it a filtered one's: all ascending.
    const size_t own = (m_purchases ? 4 : 0) + (m_purchases && filtered() ? 2 : 0);
    // The counts match what place() appends for purchases: four keys, and two more before them
    // when filtered. A filtered list with one descending sort has seven directions, false and then
    // six times true. Too few would make before() read past the end.
    m_ascending.insert(m_ascending.end(), own, true);
}

// The search is left out on purpose of the count: searching purchases does not bring in the two
// extra order keys that a filter does.
bool LocalTradeListQuery::filtered() const
{
    return m_from || m_through || m_minimum || m_maximum || m_parties || m_gstNatures
        || m_materialCentres;
}

// The same column can compare differently by kind. Purchases sort dates by day, so two times on
// one day tie and the next key decides, while sales compare to the millisecond.
LocalTradeListQuery::Key LocalTradeListQuery::keyOf(const QString &column) const
{
    if (column == QLatin1String("voucher_date"))
        return m_purchases ? Key::Day : Key::Moment;
    if (column == QLatin1String("voucher_number"))
        return m_purchases ? Key::Number : Key::Text;
    if (column == (m_purchases ? QLatin1String("party") : QLatin1String("account")))
        return Key::Party;
    if (column == QLatin1String("quantity") && m_purchases)
        return Key::Quantity;
    if (column == QLatin1String("amount"))
        return Key::Items;
    if (column == QLatin1String("total_amount"))
        return Key::Total;
    return Key::None;
}

bool LocalTradeListQuery::isPlain() const
{
    return m_search.isEmpty() && m_sorts.empty() && !filtered();
}

// keptInOrder() reads the line tables for a page only if this is true. A new filter or sort that
// uses the sums has to be named here, or it would see empty ones.
bool LocalTradeListQuery::needsLines() const
{
    const bool figureSorted = std::any_of(m_sorts.cbegin(), m_sorts.cend(), [](const auto &s) {
        return s.first == Key::Quantity || s.first == Key::Items || s.first == Key::Total;
    });
    return !m_search.isEmpty() || m_minimum || m_maximum || figureSorted;
}

bool LocalTradeListQuery::keeps(const Voucher &voucher) const
{
    // The filters come first, so the search builds its quantity and summary texts only for
    // vouchers that pass them.
    return filterKeeps(voucher) && searchFinds(voucher);
}

bool LocalTradeListQuery::searchFinds(const Voucher &voucher) const
{
    if (m_search.isEmpty())
        return true;
    const auto has
        = [this](const QString &text) { return text.contains(m_search, Qt::CaseInsensitive); };
    return has(voucher.number) || has(voucher.party) || has(voucher.notes)
        || (m_searchesQuantity && has(voucher.quantityText())) || has(voucher.summary());
}

bool LocalTradeListQuery::filterKeeps(const Voucher &voucher) const
{
    // Matches the whole text with its case, unlike the search, which finds parts and ignores case.
    const auto chosen = [](const std::optional<QSet<QString>> &choice, const QString &text) {
        return !choice || choice->contains(text);
    };
    if (!chosen(m_parties, voucher.party) || !chosen(m_gstNatures, voucher.gstNature)
        || !chosen(m_materialCentres, voucher.materialCentre))
        return false;
    // A voucher without a date passes any date range, whereas one whose date text cannot be read
    // is dropped as soon as a bound is set.
    if ((m_from || m_through) && !LocalValues::isNull(voucher.date)) {
        const QString text = voucher.dateText();
        const auto plain = DateFormat::plainIsoTime(text);
        const QDateTime date = plain ? *plain : QDateTime::fromString(text, Qt::ISODate);
        // Both bounds are inclusive. A `through` of 2024-04-30T00:00 keeps a voucher of that very
        // moment but drops one of 09:00 the same day.
        if (!date.isValid() || (m_from && date < *m_from) || (m_through && date > *m_through))
            return false;
    }
    if (m_minimum || m_maximum) {
        const double total = voucher.total().toDouble();
        if ((m_minimum && total < *m_minimum) || (m_maximum && total > *m_maximum))
            return false;
    }
    return true;
}

LocalTradeListQuery::SortKey LocalTradeListQuery::sortKey(Key key, const Voucher &voucher) const
{
    switch (key) {
    case Key::Moment: {
        const auto date = ModelFields::parseLenient(voucher.dateText());
        return (date ? *date : QDateTime(QDate(1970, 1, 1), QTime(0, 0))).toMSecsSinceEpoch();
    }
    case Key::Day:
        return lenientDay(voucher.dateText());
    case Key::Number:
        return NaturalOrder::digitsKey(voucher.number);
    case Key::Party:
        // Compared by character code, so "Zed" comes before "amit".
        return voucher.party;
    case Key::Quantity:
        return voucher.lines.quantity;
    case Key::Items:
        // Sorting whole paise keeps the comparison free of floating-point rounding.
        return qint64(voucher.lines.items.paise());
    case Key::Total:
        return qint64(voucher.total().paise());
    case Key::Text:
    // Sales numbers compare as plain text, which puts "10" before "9". None is never stored among
    // the sorts, so it does not get here from place().
    case Key::None:
        break;
    }
    return voucher.number;
}

// The keys go from the strongest to the weakest: the requested sorts, then for purchases the
// list's own order. `read` is held apart as the last resort.
LocalTradeListQuery::Place LocalTradeListQuery::place(const Voucher &voucher, qint64 read) const
{
    Place at;
    at.id = voucher.id;
    at.read = read;
    for (const auto &sort : m_sorts)
        at.keys.push_back(sortKey(sort.first, voucher));
    if (!m_purchases)
        return at; // read by date text, dateless last, then as entered
    if (filtered()) {
        at.keys.push_back(lenientDay(voucher.dateText()));
        at.keys.push_back(NaturalOrder::digitsKey(voucher.number));
    }
    // The first ten characters are the day, as in "2024-04-05" of "2024-04-05T10:30", so the time
    // does not count until the full date text is compared as the last key.
    const QDate day = DateFormat::parseIsoDay(voucher.dateText().left(10));
    at.keys.push_back((day.isValid() ? day : QDate(1970, 1, 1)).toJulianDay());
    at.keys.push_back(NaturalText {voucher.number});
    // As the store lists them: by the date's text, dateless last.
    at.keys.push_back(qint64(LocalValues::isNull(voucher.date) ? 1 : 0));
    at.keys.push_back(voucher.dateText());
    return at;
}

// A descending sort turns round only its own key. Vouchers that tie on all keys stay in read order
// either way, and as `read` differs between vouchers, the order is total, as std::sort needs.
bool LocalTradeListQuery::before(const Place &a, const Place &b) const
{
    for (qsizetype i = 0; i < a.keys.size(); ++i)
        if (const int order = compareKeys(a.keys[i], b.keys[i]); order != 0)
            return m_ascending[size_t(i)] ? order < 0 : order > 0;
    return a.read < b.read;
}

} // namespace torvane::cloud
