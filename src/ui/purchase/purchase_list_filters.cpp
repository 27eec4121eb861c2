/*
 * Decides which purchases stay in the list under the chosen dates, amounts, parties, GST natures
 * and material centres. apply() tests the rows one by one, joining the conditions with AND, and
 * then sorts what is left; a condition that is not set lets the row through. The texts that
 * options() offers and those that Choice tests both come from textIn(), so an offered text matches
 * the row it came from.
 */
#include "ui/purchase/purchase_list_filters.h"

#include "core/date_format.h"
#include "core/text_memo.h"
#include "ui/trade/trade_list_figures.h"
#include "ui/trade/trade_row_fields.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace torvane {

namespace {

using Field = PurchaseListFilters::Field;

// A voucher date as the filter reads it; making a local time asks the system for the zone's
// offset, so each distinct text is read once (TextMemo).
QDateTime voucherTime(const QString &text)
{
    // Text that plainIsoTime() does not take goes to Qt's ISO parser, which returns an invalid
    // time for what it cannot read.
    const auto plain = DateFormat::plainIsoTime(text);
    return plain ? *plain : QDateTime::fromString(text, Qt::ISODate);
}

bool passesDate(
    const PurchaseListFilters &f, const TradeRowFields &purchase, TextMemo<QDateTime> &dates)
{
    if (!f.startDate && !f.endDate)
        return true;
    // A purchase without a date passes the date filter, while one whose date text cannot be read
    // is dropped below.
    const QVariant &value = purchase.voucherDate();
    if (value.isNull())
        return true;
    const QDateTime &date = dates.of(value.toString(), voucherTime);
    if (!date.isValid())
        return false;
    // Moments are compared, not days: an end of 00:00 leaves out a purchase made at 09:00 that
    // day.
    return !(f.startDate && date < *f.startDate) && !(f.endDate && date > *f.endDate);
}

bool passesAmount(const PurchaseListFilters &f, const TradeRowFields &purchase)
{
    if (!f.minimumAmount && !f.maximumAmount)
        return true;
    // Reached only with a bound set, because the total means adding up the purchase's items.
    const double total = TradeListFigures(TradeKind::Purchase).rowTotal(purchase).toDouble();
    return !(f.minimumAmount && total < *f.minimumAmount)
        && !(f.maximumAmount && total > *f.maximumAmount);
}

QString textIn(const TradeRowFields &purchase, Field field)
{
    switch (field) {
    case Field::Party:
        return purchase.party();
    case Field::GstNature:
        return purchase.gstNature();
    case Field::MaterialCentre:
        return purchase.materialCentre();
    }
    return {};
}

// A choice of texts, looked up by hash: the party choice may name many parties.
class Choice
{
public:
    Choice(const QStringList &chosen, Field field)
        : m_chosen(chosen.cbegin(), chosen.cend())
        , m_field(field)
    { }

    bool passes(const TradeRowFields &purchase) const
    {
        // An empty choice means no restriction. Otherwise the text must match exactly, including
        // case.
        return m_chosen.isEmpty() || m_chosen.contains(textIn(purchase, m_field));
    }

private:
    QSet<QString> m_chosen;
    Field m_field;
};

} // namespace

bool PurchaseListFilters::hasActiveFilters() const
{
    return startDate || endDate || minimumAmount || maximumAmount || !parties.isEmpty()
        || !gstNatures.isEmpty() || !materialCentres.isEmpty();
}

QString PurchaseListFilters::textOf(const Row &purchase, Field field)
{
    return textIn(TradeRowFields(purchase, TradeKind::Purchase), field);
}

QStringList PurchaseListFilters::options(const RowList &purchases, Field field)
{
    QStringList out;
    for (const Row &purchase : purchases) {
        const QString text = textOf(purchase, field);
        // The linear lookup keeps the order of first appearance: B, A, B gives B, A.
        if (!text.isEmpty() && !out.contains(text))
            out << text;
    }
    return out;
}

RowList PurchaseListFilters::apply(const RowList &purchases) const
{
    const Choice choices[] = {{parties, Field::Party}, {gstNatures, Field::GstNature},
        {materialCentres, Field::MaterialCentre}};
    TextMemo<QDateTime> dates;
    RowList kept;
    for (const Row &row : purchases) {
        const TradeRowFields purchase(row, TradeKind::Purchase);
        // The hash lookups run first, so a row they refuse costs no date parsing and no total.
        if (std::all_of(std::begin(choices), std::end(choices),
                [&](const Choice &choice) { return choice.passes(purchase); })
            && passesDate(*this, purchase, dates) && passesAmount(*this, purchase))
            kept.append(row);
    }
    TradeListFigures(TradeKind::Purchase).sortInListOrder(kept);
    return kept;
}

} // namespace torvane
