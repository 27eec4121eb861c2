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
// statement. Reading passes over the account details above the heading row, finds the columns
// by the headings banks write, in any case and order (Txn Date or Value Date; Narration or
// Particulars; Chq./Ref.No.; Withdrawal Amt. or Debit; Deposit Amt. or Credit; or one Amount
// with a Dr/Cr column; Balance), and stops at the summary below the table. Nothing read is
// stored.
class BankStatementCsv
{
public:
    struct Read
    {
        QList<BankStatementModel> lines;
        // "Line 4: "31/02/2024" is not a date": the first kListedProblems lines that could not
        // be read.
        QStringList problems;
        // How many more lines could not be read.
        int unlisted = 0;
    };

    // A year of a busy account's statement is a few megabytes.
    static constexpr qint64 kMaxBytes = 16LL * 1024 * 1024;
    static constexpr int kListedProblems = 10;

    static QStringList header();
    // The header and one record per line, RFC 4180 quoting, CRLF line ends; each line names
    // its account from `accounts` by id, its account number kept as text and its date as
    // yyyy-MM-dd, which no spreadsheet reads as another day.
    static QString write(
        const QList<BankStatementModel> &lines, const QList<AccountModel> &accounts);
    // Every readable line, as lines of `accountId`; raises CsvError for text that is not CSV
    // or lacks the date or both amount columns.
    static Read read(const QByteArray &bytes, qint64 accountId);
    // read() of the file at `path`; raises CsvError for a file that cannot be opened or is
    // larger than kMaxBytes, without reading it.
    static Read readFile(const QString &path, qint64 accountId);

    // Day first ("05/04/2024", "5-4-24", "5 Apr 2024", "05-Apr-2024") or yyyy-MM-dd, a time
    // after it passed over.
    static std::optional<QDate> parseDate(const QString &text);
    // Empty is 0; "1,00,000.50" is 100000.50, "1,55,608.83 Cr" 155608.83 and "1,200.00 Dr"
    // -1200.00.
    static std::optional<Money> parseAmount(const QString &text);

    // <Documents>/Zamko_Exports/bank_data_<yyyyMMdd>.csv
    static QString defaultExportPath(const QDate &day);
    // Writes the statement lines of the owner's bank accounts to `path` and returns how many;
    // raises when the file cannot be written.
    static int exportTo(const QString &path);
};

} // namespace torvane
