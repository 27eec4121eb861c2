#pragma once

#include "core/row.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// What the reader made of one Busy export file or of a batch of them: the records of every
// kind, the cash and journal vouchers merged for the import, and what it left out and why.
struct BusyExport
{
    struct LeftOut
    {
        QString file;
        QString kind;
        QString number;
        QString reason;
    };

    RowList groups;
    RowList accounts;
    RowList materialCenters;
    RowList brokers;
    RowList units;
    RowList products;
    RowList sales;
    RowList salesReturns;
    RowList purchases;
    RowList payments;
    RowList receipts;
    RowList journals;
    RowList contras;
    RowList creditNotes;
    RowList debitNotes;
    RowList stockJournals;
    RowList billSundries;
    // Payments, receipts, journals and contras, one per type, number and date (a batch only).
    RowList vouchers;
    QList<LeftOut> leftOut;
    // "<file name>: <why it could not be read>" for each file that gave nothing, or for the
    // record a file's end cut off.
    QStringList errors;
    QString financialYear;

    // "Auto processed <g> groups, <a> accounts, …, <n> bill sundries".
    QString message() const;
    void append(const BusyExport &other);
};

} // namespace torvane
