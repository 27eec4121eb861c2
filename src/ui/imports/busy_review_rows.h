#pragma once

#include "core/row.h"
#include "services/imports/busy/busy_export.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The rows of the Busy review table, made from the read batch: texts ready to show, per table
// kind. Money is "₹" and the plain whole number ("₹1201", "₹-50"). A row that does not stand
// for the record at its own position in the kind's list carries that position under
// `kSourcePosition`, so a running import can mark it.
class BusyReviewRows
{
public:
    static inline const QString kSourcePosition = QStringLiteral("sourcePosition");

    // The batch list a kind's rows come from ("accounts", "vouchers", ...), as the import steps
    // name them; empty for the summaries.
    static QString listOf(const QString &kind);
    // Payment, Receipt, Journal and Contra: one row per voucher of the whole voucher list.
    static bool isCashKind(const QString &kind);
    static RowList rowsFor(const QString &kind, const BusyExport &records,
        const QStringList &contraNumbers, const std::optional<QString> &financialYear);

    // Twelve rows of `optionName`, `count`, `status` ("Available" or "Not Found").
    static RowList optionRows(const BusyExport &records, const QStringList &contraNumbers);
    // April to March of the year the financial-year text starts with (the current year when it
    // names none); sales are credits, purchases debits, dated by the reader's date rule.
    static QStringList financialYearMonths(const std::optional<QString> &financialYear);
    static RowList periodRows(const RowList &sales, const RowList &purchases,
        const std::optional<QString> &financialYear);
    static RowList accountRows(const RowList &accounts);
    static RowList groupRows(const RowList &groups);
    static RowList materialCenterRows(const RowList &centres);
    static RowList productRows(const RowList &products);
    static RowList brokerRows(const RowList &brokers);
    static RowList unitRows(const RowList &units);
    // Number, date and store, each row carrying its journal for the document.
    static RowList stockJournalRows(const RowList &journals);
    static RowList billSundryRows(const RowList &billSundries);

    // The preview's cards: `title`, `value` (a count or a text), `credit` and `debit` (rupees).
    static RowList previewCards(const BusyExport &records, const QStringList &contraNumbers,
        int files, const std::optional<QString> &financialYear);

    // Whether a group has a parent the import takes as it stands: not when it is absent,
    // empty, the placeholder, "Primary" or "Self". A group the books hold needs none.
    static bool hasParent(const Row &group);
};

} // namespace torvane
