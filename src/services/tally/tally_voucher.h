/*
 * Holds the values of one voucher and hands them out as key and value pairs through a single
 * visitor, which toRow() uses to fill a record map. A change to the keys in visit() therefore
 * reaches each consumer of it at once.
 */
#pragma once

#include "core/row.h"

#include <QString>
#include <QVariantList>

namespace torvane {

// One voucher as read from a Tally reply. visit() names its fields once, for the record map
// and for the native parser's JSON alike.
struct TallyVoucher
{
    // TallyVoucherReader::take() fills these members by position, so their order must change
    // together with that initialiser.
    QString number;
    QString type;
    QString date;
    double credit = 0;
    double debit = 0;
    QString debitAccount;
    QString creditAccount;
    QString party;
    QString item;
    double quantity = 1;
    double rate = 0;
    double gstRate = 0;
    double sundryAmount = 0;
    QVariantList sundries; // maps of `account` and `amount`

    // The callable must accept QString, double and QVariantList values, hence the generic lambda
    // in toRow().
    template <typename Visit> void visit(Visit &&field) const
    {
        field(QStringLiteral("voucher_number"), number);
        field(QStringLiteral("voucher_type"), type);
        field(QStringLiteral("voucher_date"), date);
        field(QStringLiteral("credit_amount"), credit);
        field(QStringLiteral("debit_amount"), debit);
        field(QStringLiteral("debit_account"), debitAccount);
        field(QStringLiteral("credit_account"), creditAccount);
        field(QStringLiteral("party_name"), party);
        field(QStringLiteral("item_name"), item);
        field(QStringLiteral("quantity"), quantity);
        field(QStringLiteral("rate"), rate);
        field(QStringLiteral("gst_rate"), gstRate);
        field(QStringLiteral("sundry_amount"), sundryAmount);
        field(QStringLiteral("sundry_details"), sundries);
        // The last two keys have no member of their own: the total repeats the credit sum and the
        // status is constant.
        field(QStringLiteral("total_amount"), credit);
        field(QStringLiteral("status"), QStringLiteral("approved"));
    }

    Row toRow() const
    {
        Row row;
        visit([&row](const QString &key, const auto &value) { row.insert(key, value); });
        return row;
    }
};

} // namespace torvane
