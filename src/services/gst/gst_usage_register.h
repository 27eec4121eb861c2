#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// One GST kind of one item line.
struct GstUsageLine
{
    QString date; // as stored; "N/A" for an undated voucher
    std::optional<QDateTime> instant; // the date read, none when it does not read
    QString voucherNumber;
    QString partyName;
    bool sale = true;
    QString gstType; // CGST, SGST, IGST
    double rate = 0; // per cent of the amount
    double amount = 0;
    double gstAmount = 0;

    // date, voucherNumber, partyName, voucherType ("Sales Invoice", "Purchase Invoice"),
    // gstType, rate, amount, gstAmount
    Row row() const;
};

// The rows of the GST usage register: the GST lines of an analysis in the chosen order, at most
// 50, each with its display date and the running net GST ("payable": sales add, purchases take
// away) reached after it.
class GstUsageRegister
{
public:
    static constexpr int kShown = 50;

    struct Order
    {
        QString key;
        QString label;
    };
    // newest, oldest, amount_high, amount_low, voucher_asc with their labels, in menu order.
    static const QList<Order> &orders();
    // "Newest First" for "newest"; any other key as it is.
    static QString label(const QString &key);

    static RowList rows(const QList<GstUsageLine> &lines, const QString &order);
    static bool isSale(const Row &row);
    // A stored date as an instant: a date, or a date and time with or without a zone.
    static std::optional<QDateTime> instant(const QString &text);
    // "05/04/2025"; a zoned time gives its UTC day; what does not read comes back unchanged.
    static QString displayDate(const QString &stored);
};

} // namespace torvane
