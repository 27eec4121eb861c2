#pragma once

#include "core/row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace torvane {

// The preview data map of the Tally sync screen: the nine master lists, the year's vouchers
// and the vouchers sorted into eight categories by the words in their type, plus the preview
// cards drawn from it and the single-kind refresh that replaces some of its lists.
class TallyPreviewData
{
public:
    struct Card
    {
        QString title;
        QString key;
        bool creditSum = false; // "Total Credit" adds the list's total_amount
        bool debitSum = false;
    };

    // groups, ledgers, items, units, employees, godowns, costCenters, payrollRecords,
    // attendanceRecords: the order the master fetches start in.
    static const QStringList &masterKeys();
    static const QList<Card> &cards();

    // The eight categories of `vouchers` (payments, sales, purchases, receipts, journals,
    // contras, debitNotes, creditNotes); one voucher can be in several or none.
    static Row categorised(const QVariantList &vouchers);
    // The 18-list map from the nine master results (in masterKeys order) and the voucher
    // result; a result without its list gives an empty one.
    static Row assemble(const QList<Row> &masterResults, const Row &voucherResult);

    static int count(const Row &previewData, const QString &key);
    // The sum of total_amount over a list; unreadable amounts add nothing.
    static double sum(const Row &previewData, const QString &key);

    // What refreshing one card fetches, for the period given.
    static std::function<Row()> refreshFetch(
        const QString &title, const QString &firstDay, const QString &lastDay);
    // `previewData` with the lists of `title` replaced from a successful refresh result.
    static Row refreshed(const Row &previewData, const QString &title, const Row &result);
};

} // namespace torvane
