/*
 * Builds the display rows of the GST usage register from analysed lines. The lines are ordered
 * through a list of positions, cut to the display limit, and turned into rows that carry a running
 * net GST. Stored date texts are read by one parser, which serves the display dates here and gives
 * the kind of instant that the date orders compare.
 */
#include "gst_usage_register.h"

#include "core/money.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace torvane {

namespace {

// Unreadable dates go last under both date orders; the rest by instant.
bool dateBefore(const GstUsageLine &a, const GstUsageLine &b, bool newestFirst)
{
    // Two undated lines count as equal, which the sort needs for a consistent order; when one is
    // dated, it comes first whichever direction is asked for.
    if (!a.instant || !b.instant)
        return a.instant.has_value() && !b.instant.has_value();
    return newestFirst ? *a.instant > *b.instant : *a.instant < *b.instant;
}

} // namespace

const QList<GstUsageRegister::Order> &GstUsageRegister::orders()
{
    static const QList<Order> all {{"newest", "Newest First"}, {"oldest", "Oldest First"},
        {"amount_high", "Amount: High to Low"}, {"amount_low", "Amount: Low to High"},
        {"voucher_asc", "Voucher: A to Z"}};
    return all;
}

QString GstUsageRegister::label(const QString &key)
{
    for (const Order &order : orders())
        if (order.key == key)
            return order.label;
    return key;
}

bool GstUsageRegister::isSale(const Row &row)
{
    return row.value("voucherType").toString() == QLatin1String("Sales Invoice");
}

RowList GstUsageRegister::rows(const QList<GstUsageLine> &lines, const QString &order)
{
    // Positions are sorted, so the lines themselves are never copied.
    std::vector<qsizetype> at(lines.size());
    std::iota(at.begin(), at.end(), 0);
    // The sort is stable, so lines that compare equal keep the order they came in. An unknown
    // order key sorts nothing and leaves that order for all lines.
    const auto sortBy = [&](auto before) {
        std::stable_sort(at.begin(), at.end(),
            [&](qsizetype a, qsizetype b) { return before(lines[a], lines[b]); });
    };
    using Line = GstUsageLine;
    if (order == QLatin1String("newest") || order == QLatin1String("oldest")) {
        const bool newest = order == QLatin1String("newest");
        sortBy([newest](const Line &a, const Line &b) { return dateBefore(a, b, newest); });
    } else if (order == QLatin1String("amount_high")) {
        sortBy([](const Line &a, const Line &b) { return a.gstAmount > b.gstAmount; });
    } else if (order == QLatin1String("amount_low")) {
        sortBy([](const Line &a, const Line &b) { return a.gstAmount < b.gstAmount; });
    } else if (order == QLatin1String("voucher_asc")) {
        sortBy([](const Line &a, const Line &b) { return a.voucherNumber < b.voucherNumber; });
    }
    RowList shown;
    Money payable;
    // The balance follows the chosen order and covers only the rows shown. A sale with 180 of GST
    // followed by a purchase with 50 shows 180 and then 130.
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), kShown); ++i) {
        const Line &line = lines[at[i]];
        const Money amount = Money::fromDouble(line.gstAmount);
        payable += line.sale ? amount : -amount;
        Row row = line.row();
        // Replaces the stored date that row() has put under the same key.
        row.insert("date", displayDate(line.date));
        row.insert("payable", payable.toDouble());
        shown.append(row);
    }
    return shown;
}

Row GstUsageLine::row() const
{
    // isSale compares with this exact "Sales Invoice" text, so the two must change together.
    return Row {{"date", date}, {"voucherNumber", voucherNumber}, {"partyName", partyName},
        {"voucherType", sale ? "Sales Invoice" : "Purchase Invoice"}, {"gstType", gstType},
        {"rate", rate}, {"amount", amount}, {"gstAmount", gstAmount}};
}

std::optional<QDateTime> GstUsageRegister::instant(const QString &text)
{
    // The forms are tried in turn, each only when the one before has failed; a date without a time
    // counts from the start of its day in local time.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        moment = day.startOfDay();
    }
    return moment;
}

QString GstUsageRegister::displayDate(const QString &stored)
{
    const auto moment = instant(stored);
    if (!moment)
        return stored;
    // A text without a zone keeps the day it names. "2025-04-06T02:00:00+05:30" is 20:30 UTC on
    // the day before, so it shows as 05/04/2025.
    const QDate day = moment->timeSpec() == Qt::LocalTime ? moment->date() : moment->toUTC().date();
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace torvane
