#include "cloud/client/table_writes.h"

#include <QHash>
#include <QMutex>
#include <QSet>

namespace torvane::cloud {

namespace {

QMutex mutex;
QHash<QString, quint64> counts;
quint64 everyTable = 0; // added to each table's own count

// Procedures that read only, or write vouchers and move balances, which no reader keeps.
const QSet<QString> kKeepingRows {QStringLiteral("accounts_for_lines"),
    QStringLiteral("voucher_numbers"), QStringLiteral("post_voucher"),
    QStringLiteral("account_statement_lines"), QStringLiteral("account_statement_summary"),
    QStringLiteral("account_statement_page")};

// Procedures that only read: no table changes.
const QSet<QString> kReadingOnly {QStringLiteral("accounts_named"),
    QStringLiteral("account_totals"), QStringLiteral("account_bill_dates"),
    QStringLiteral("account_in_use"), QStringLiteral("account_statement_breakdown"),
    QStringLiteral("sale_margin_totals"), QStringLiteral("sale_category_amounts"),
    QStringLiteral("owner_row_counts")};

} // namespace

quint64 TableWrites::generation(const QString &table)
{
    QMutexLocker lock(&mutex);
    return everyTable + counts.value(table);
}

void TableWrites::wrote(const QString &table)
{
    QMutexLocker lock(&mutex);
    ++counts[table];
}

void TableWrites::procedureCalled(const QString &name)
{
    if (kReadingOnly.contains(name))
        return;
    if (kKeepingRows.contains(name)) {
        // The vouchers it writes are still changed.
        wrote(QStringLiteral("transactions"));
        wrote(QStringLiteral("transaction_entries"));
        return;
    }
    wroteAll();
}

void TableWrites::wroteAll()
{
    QMutexLocker lock(&mutex);
    ++everyTable;
}

} // namespace torvane::cloud
