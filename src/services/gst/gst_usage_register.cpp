#include "gst_usage_register.h"

#include "core/money.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

namespace torvane {

namespace {

std::optional<QDateTime> instant(const QString &text)
{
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

// Unreadable dates go last under both date orders; the rest by instant.
void sortByDate(RowList &rows, bool newestFirst)
{
    QList<std::pair<std::optional<QDateTime>, Row>> keyed;
    keyed.reserve(rows.size());
    for (const Row &row : rows)
        keyed.append({instant(row.value("date").toString()), row});
    std::stable_sort(keyed.begin(), keyed.end(), [newestFirst](const auto &a, const auto &b) {
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return newestFirst ? *a.first > *b.first : *a.first < *b.first;
    });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[i].second);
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

bool GstUsageRegister::isSale(const Row &record)
{
    return record.value("voucherType").toString() == QLatin1String("Sales Invoice");
}

RowList GstUsageRegister::rows(const RowList &records, const QString &order)
{
    RowList sorted = records;
    const auto gst = [](const Row &row) { return row.value("gstAmount").toDouble(); };
    if (order == QLatin1String("newest") || order == QLatin1String("oldest"))
        sortByDate(sorted, order == QLatin1String("newest"));
    else if (order == QLatin1String("amount_high"))
        std::stable_sort(sorted.begin(), sorted.end(),
            [&](const Row &a, const Row &b) { return gst(a) > gst(b); });
    else if (order == QLatin1String("amount_low"))
        std::stable_sort(sorted.begin(), sorted.end(),
            [&](const Row &a, const Row &b) { return gst(a) < gst(b); });
    else if (order == QLatin1String("voucher_asc"))
        std::stable_sort(sorted.begin(), sorted.end(), [](const Row &a, const Row &b) {
            return a.value("voucherNumber").toString() < b.value("voucherNumber").toString();
        });
    if (sorted.size() > kShown)
        sorted.resize(kShown);
    Money payable;
    for (Row &row : sorted) {
        const Money amount = Money::fromDouble(gst(row));
        payable += isSale(row) ? amount : -amount;
        row.insert("date", displayDate(row.value("date").toString()));
        row.insert("payable", payable.toDouble());
    }
    return sorted;
}

QString GstUsageRegister::displayDate(const QString &stored)
{
    const auto moment = instant(stored);
    if (!moment)
        return stored;
    const QDate day = moment->timeSpec() == Qt::LocalTime ? moment->date() : moment->toUTC().date();
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace torvane
