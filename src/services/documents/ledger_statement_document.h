#pragma once

#include "core/row.h"

#include <QByteArray>
#include <QString>

namespace torvane {

// The statement of one ledger account as PDF pages: every page opens with the title band and
// the debit and credit cards and closes with the footer; the rows run in the order given, the
// table's header row again on each page, and the closing balance follows the last row.
//
// `entries`: date (ISO text), voucherType, voucherNo, particulars, debit, credit, balance.
// `summary`: totalDebits, totalCredits, closingBalance (absent counts as 0).
class LedgerStatementDocument
{
public:
    static QByteArray render(
        const QString &accountName, const RowList &entries, const Row &summary);
};

} // namespace torvane
