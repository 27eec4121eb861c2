#pragma once

#include "core/models/account_model.h"
#include "core/models/bank_statement_model.h"
#include "core/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// Bank statement lines as CSV: the export of the books' lines and the import of a bank's own
// statement. Reading finds its columns by their headings, in any case and order (Date;
// Description, Narration or Particulars; Reference, Chq No or Voucher No.; Withdrawal or Debit;
// Deposit or Credit; Balance), takes dates as dd/MM/yyyy, dd-MM-yyyy or yyyy-MM-dd and amounts
// with grouping commas. Nothing read is stored.
class BankStatementCsv
{
public:
    struct Read
    {
        QList<BankStatementModel> lines;
        // "Line 4: "31/02/2024" is not a date", one per line that could not be read.
        QStringList problems;
    };

    static QStringList header();
    // The header and one record per line, RFC 4180 quoting, CRLF line ends; each line names
    // its account from `accounts` by id.
    static QString write(
        const QList<BankStatementModel> &lines, const QList<AccountModel> &accounts);
    // Every readable line, as lines of `accountId`; raises CsvError for text that is not CSV
    // or lacks the date or both amount columns.
    static Read read(const QByteArray &bytes, qint64 accountId);

    static std::optional<QDate> parseDate(const QString &text);
    // Empty is 0; "1,00,000.50" is 100000.50.
    static std::optional<Money> parseAmount(const QString &text);

    // <Documents>/Zamko_Exports/bank_data_<yyyyMMdd>.csv
    static QString defaultExportPath(const QDate &day);
    // Writes the statement lines of the owner's bank accounts to `path` and returns how many;
    // raises when the file cannot be written.
    static int exportTo(const QString &path);
};

} // namespace torvane
