/*
 * Turns bank statements from CSV into statement lines, and stored statement lines back into CSV.
 * Reading finds the heading row, maps its columns by normalised names, and sorts each record below
 * it into a statement line, a problem to report or a record to pass over. It runs through to the
 * last record even after the table seems to end, because a later statement line proves that it had
 * not ended. Line numbers are therefore counted from the first record, and problems are filtered
 * only once all records are seen. Exporting fetches the lines and accounts, joins them by account
 * id and replaces the target file in one step.
 */
#include "services/banking/bank_statement_csv.h"

#include "core/csv.h"
#include "services/banking/bank_account_service.h"
#include "services/base/ledger_error.h"
#include "services/documents/unified_sharing_service.h"
#include "services/masters/banking_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <variant>

namespace torvane {

namespace {

// Date and ValueDate are kept apart so that one can stand in for the other. Amount is a single
// figure whose direction comes from its sign or from Side.
enum class Column { Date, ValueDate, Description, Reference, Debit, Credit, Amount, Side, Balance };

const QHash<QString, Column> &headings()
{
    // The keys must be written as headingKey() returns them: lower case, no full stops or colons,
    // single spaces and none around a slash. A key in another form would never be found.
    static const QHash<QString, Column> map {
        {"date", Column::Date},
        {"txn date", Column::Date},
        {"transaction date", Column::Date},
        {"tran date", Column::Date},
        {"trans date", Column::Date},
        {"posting date", Column::Date},
        {"value date", Column::ValueDate},
        {"value dt", Column::ValueDate},
        {"description", Column::Description},
        {"narration", Column::Description},
        {"particulars", Column::Description},
        {"remarks", Column::Description},
        {"transaction remarks", Column::Description},
        {"transaction details", Column::Description},
        {"details", Column::Description},
        {"reference", Column::Reference},
        {"reference no", Column::Reference},
        {"ref no", Column::Reference},
        {"chq no", Column::Reference},
        {"chq/ref no", Column::Reference},
        {"cheque no", Column::Reference},
        {"cheque number", Column::Reference},
        {"ref no/cheque no", Column::Reference},
        {"voucher no", Column::Reference},
        {"withdrawal", Column::Debit},
        {"withdrawals", Column::Debit},
        {"withdrawal amt", Column::Debit},
        {"withdrawal amount", Column::Debit},
        {"debit", Column::Debit},
        {"debit amount", Column::Debit},
        {"dr", Column::Debit},
        {"deposit", Column::Credit},
        {"deposits", Column::Credit},
        {"deposit amt", Column::Credit},
        {"deposit amount", Column::Credit},
        {"credit", Column::Credit},
        {"credit amount", Column::Credit},
        {"cr", Column::Credit},
        {"amount", Column::Amount},
        {"transaction amount", Column::Amount},
        {"txn amount", Column::Amount},
        {"dr/cr", Column::Side},
        {"cr/dr", Column::Side},
        {"debit/credit", Column::Side},
        {"transaction type", Column::Side},
        {"txn type", Column::Side},
        {"balance", Column::Balance},
        {"closing balance", Column::Balance},
        {"running balance", Column::Balance},
        {"available balance", Column::Balance},
    };
    return map;
}

// "Withdrawal Amt. (INR )" is "withdrawal amt", "Chq./Ref.No." is "chq/ref no".
QString headingKey(const QString &text)
{
    static const QRegularExpression bracketed(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression slash(QStringLiteral("\\s*/\\s*"));
    QString key = text.toLower();
    if (key.contains(QLatin1Char('(')))
        key.remove(bracketed);
    // Full stops become spaces rather than vanish, so "Ref.No." keeps its two words.
    // "Chq./Ref.No." becomes "chq /ref no " here, simplified() trims the end, and the slash
    // pattern then closes the gap to give "chq/ref no".
    key.replace(QLatin1Char('.'), QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char(' '));
    key = key.simplified();
    return key.contains(QLatin1Char('/')) ? key.replace(slash, QStringLiteral("/")) : key;
}

// Where the columns of a heading row stand; the first of two columns of one kind counts.
class StatementColumns
{
public:
    explicit StatementColumns(const QStringList &heading)
    {
        for (int i = 0; i < heading.size(); ++i) {
            const auto found = headings().constFind(headingKey(heading[i]));
            if (found != headings().constEnd() && !m_at.contains(*found))
                m_at.insert(*found, i);
        }
    }

    // How many kinds of column were recognised, used to pick the row most like a heading when none
    // qualifies.
    qsizetype named() const { return m_at.size(); }
    bool has(Column column) const { return m_at.contains(column); }
    bool hasDate() const { return has(Column::Date) || has(Column::ValueDate); }
    bool hasSides() const { return has(Column::Debit) || has(Column::Credit); }
    bool hasAmounts() const { return hasSides() || has(Column::Amount); }

    QString cell(const QStringList &record, Column column) const
    {
        // A column the heading lacks and a record too short to reach it both read as an empty
        // cell, so callers need no separate check.
        const int index = m_at.value(column, -1);
        return index >= 0 && index < record.size() ? record[index].trimmed() : QString();
    }
    // The transaction's date, the value date where a statement has no other.
    QString dateCell(const QStringList &record) const
    {
        // The choice is made for each record: a blank Date cell falls back to that record's value
        // date even when the statement has both columns.
        const QString date = cell(record, Column::Date);
        return date.isEmpty() ? cell(record, Column::ValueDate) : date;
    }
    // Whether an amount column holds a figure: a separator line of asterisks holds none.
    bool holdsAmounts(const QStringList &record) const
    {
        return std::any_of(std::begin(kAmountColumns), std::end(kAmountColumns), [&](Column c) {
            const QString text = cell(record, c);
            return std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isDigit(); });
        });
    }

private:
    // Balance is left out on purpose: a record with only a balance figure and no readable date is
    // passed over rather than reported as a problem.
    static constexpr Column kAmountColumns[] = {Column::Debit, Column::Credit, Column::Amount};
    QHash<Column, int> m_at;
};

bool isBlank(const QStringList &record)
{
    return std::all_of(record.cbegin(), record.cend(),
        [](const QString &field) { return field.trimmed().isEmpty(); });
}

// The heading row is the first that names a date and an amount column: a bank writes its
// account's details above it, in a few lines.
std::pair<qsizetype, StatementColumns> headingOf(const QList<QStringList> &records)
{
    // Only the first 100 records are searched, and blank ones count towards that limit.
    constexpr qsizetype kHeadingWithin = 100;
    // Kept for the error message alone: the row with the most known headings shows best which
    // column is missing.
    std::optional<StatementColumns> nearest;
    for (qsizetype i = 0; i < std::min(records.size(), kHeadingWithin); ++i) {
        if (isBlank(records[i]))
            continue;
        StatementColumns columns(records[i]);
        if (columns.hasDate() && columns.hasAmounts())
            return {i, columns};
        // On equal counts the earlier row stays, as only a higher count replaces it.
        if (!nearest || columns.named() > nearest->named())
            nearest = columns;
    }
    if (!nearest)
        throw CsvError("the statement is empty");
    if (!nearest->hasDate())
        throw CsvError("the statement has no Date column");
    throw CsvError("the statement has no Withdrawal, Debit, Deposit, Credit or Amount column");
}

// The line breaks inside a record's fields, so the next record's line number is right.
int breaksIn(const QStringList &record)
{
    int breaks = 0;
    for (const QString &field : record) {
        QChar before;
        for (const QChar c : field) {
            // A CRLF pair counts once, at its carriage return; the line feed after it is skipped.
            // A lone carriage return or a lone line feed counts as one break.
            if (c == QLatin1Char('\r') || (c == QLatin1Char('\n') && before != QLatin1Char('\r')))
                ++breaks;
            before = c;
        }
    }
    return breaks;
}

QString notAnAmount(const QString &text)
{
    return QStringLiteral("\"%1\" is not an amount").arg(text);
}

// Whether a Dr/Cr cell names a deposit.
std::optional<bool> isDepositSide(const QString &text)
{
    const QString side = QString(text).remove(QLatin1Char('.')).toLower();
    if (side == QLatin1String("cr") || side == QLatin1String("c")
        || side == QLatin1String("credit"))
        return true;
    if (side == QLatin1String("dr") || side == QLatin1String("d") || side == QLatin1String("debit"))
        return false;
    return std::nullopt;
}

// Both amounts are zero or more, since statementMovesOf() stores absolute values; the direction
// lies in which member is filled.
struct StatementMoves
{
    Money withdrawn;
    Money deposited;
};

// A line's withdrawal and deposit, from their own columns or from one amount and its side,
// or the reason they cannot be read.
std::variant<StatementMoves, QString> statementMovesOf(
    const QStringList &record, const StatementColumns &columns)
{
    // Separate columns take precedence over an Amount column. If only one of the two exists, the
    // other reads as an empty cell and so as 0.
    if (columns.hasSides()) {
        StatementMoves moves;
        for (const auto &[column, target] : {std::pair {Column::Debit, &moves.withdrawn},
                 std::pair {Column::Credit, &moves.deposited}}) {
            const QString text = columns.cell(record, column);
            const auto amount = BankStatementCsv::parseAmount(text);
            if (!amount)
                return notAnAmount(text);
            *target = amount->abs();
        }
        return moves;
    }
    const QString text = columns.cell(record, Column::Amount);
    const auto amount = BankStatementCsv::parseAmount(text);
    if (!amount)
        return notAnAmount(text);
    // The sign decides only while the side cell is empty. "-250.00" alone is a withdrawal of
    // 250.00, but with "Cr" beside it a deposit of 250.00. A figure such as "1,200.00 Dr" is
    // already negative here and so a withdrawal.
    bool deposit = !amount->isNegative();
    const QString side = columns.cell(record, Column::Side);
    if (!side.isEmpty()) {
        const auto named = isDepositSide(side);
        // An unknown side makes the line a problem instead of falling back to the sign, which
        // could book it in the wrong direction.
        if (!named)
            return QStringLiteral("\"%1\" is neither Dr nor Cr").arg(side);
        deposit = *named;
    }
    return deposit ? StatementMoves {Money(), amount->abs()}
                   : StatementMoves {amount->abs(), Money()};
}

// A record that is no statement line: a blank line or a line of text in the date column ends
// the table once it has lines, unless more lines follow.
struct NotALine
{
    bool mayEndTable;
};

// The line, the reason it cannot be read, or neither (an opening balance, a heading's
// separator, a narration's second line, a summary).
std::variant<BankStatementModel, QString, NotALine> csvLineOf(
    const QStringList &record, const StatementColumns &columns, qint64 accountId)
{
    if (isBlank(record))
        return NotALine {true};
    const QString dateText = columns.dateCell(record);
    const auto date = BankStatementCsv::parseDate(dateText);
    if (!date) {
        // Without a date or any figure the record is text. Words in the date column may be the
        // start of a summary, while an empty date cell suits the second line of a narration and
        // leaves the table open.
        if (!columns.holdsAmounts(record))
            return NotALine {!dateText.isEmpty()};
        // A figure without a readable date may be a real transaction, so it is reported and not
        // dropped silently.
        return dateText.isEmpty() ? QStringLiteral("the date is missing")
                                  : QStringLiteral("\"%1\" is not a date").arg(dateText);
    }
    auto read = statementMovesOf(record, columns);
    if (auto *problem = std::get_if<QString>(&read))
        return *problem;
    const StatementMoves moves = std::get<StatementMoves>(read);
    // A dated record that moves no money, such as an opening balance, is passed over without
    // hinting at the table's end.
    if (moves.withdrawn.isZero() && moves.deposited.isZero())
        return NotALine {false};
    BankStatementModel line;
    line.accountId = accountId;
    line.transactionDate = QDateTime(*date, QTime(0, 0));
    line.createdAt = line.transactionDate;
    line.description = columns.cell(record, Column::Description);
    line.reference = columns.cell(record, Column::Reference);
    line.debit = moves.withdrawn.toDouble();
    line.credit = moves.deposited.toDouble();
    const QString balance = columns.cell(record, Column::Balance);
    // A blank balance leaves the model's initial value in place, but one that cannot be read
    // rejects the whole line, even though its movement was readable.
    if (!balance.isEmpty()) {
        const auto amount = BankStatementCsv::parseAmount(balance);
        if (!amount)
            return notAnAmount(balance);
        line.balance = amount->toDouble();
    }
    return line;
}

// The lines that could not be read, the first few in full. Problems after the table seems to
// end are the bank's summary lines, unless a statement line comes after them.
class StatementProblems
{
public:
    void add(int line, const QString &problem)
    {
        // The list stops growing at the limit while the count goes on, so writeTo() can tell how
        // many were left out.
        if (m_listed.size() < BankStatementCsv::kListedProblems)
            m_listed.append({line, problem});
        ++m_count;
        // Counted apart because these problems are reported only if a statement line follows.
        if (m_tableEnd)
            ++m_afterEnd;
    }
    void lineRead()
    {
        // A statement line shows that the supposed end was a gap, so the problems since then count
        // as real ones again.
        m_tableEnd.reset();
        m_afterEnd = 0;
    }
    void tableMayEnd(int line)
    {
        // The first possible end is kept; moving it to a later blank line would let summary lines
        // before that one through as problems.
        if (!m_tableEnd)
            m_tableEnd = line;
    }
    void writeTo(BankStatementCsv::Read &read) const
    {
        for (const auto &[line, problem] : m_listed) {
            // With no possible end noted, every listed problem is written; otherwise only those
            // above it.
            if (!m_tableEnd || line < *m_tableEnd)
                read.problems.append(QStringLiteral("Line %1: %2").arg(line).arg(problem));
        }
        // Expects `read.problems` to be empty on entry. With 12 problems in the table and 3 after
        // it, the count is 15, 10 are written, and 15 - 3 - 10 leaves 2 unlisted. With 8 and 3,
        // two of the ten listed ones are filtered out, and 11 - 3 - 8 leaves 0.
        read.unlisted = m_count - m_afterEnd - int(read.problems.size());
    }

private:
    QList<std::pair<int, QString>> m_listed;
    int m_count = 0;
    std::optional<int> m_tableEnd;
    int m_afterEnd = 0;
};

CsvError statementTooLarge()
{
    return CsvError(
        QStringLiteral("the file is larger than %1 MB, more than a bank statement holds")
            .arg(BankStatementCsv::kMaxBytes / (1024 * 1024))
            .toStdString());
}

std::optional<int> monthNamed(QStringView name)
{
    // Two letters can be ambiguous, as "Ma" fits March and May; three single out one month.
    if (name.size() < 3)
        return std::nullopt;
    for (int month = 1; month <= 12; ++month) {
        // Matching by prefix accepts "Apr", "Sept" and "April" alike, and the C locale keeps the
        // names English whatever the user's language.
        if (QLocale::c().monthName(month).startsWith(name, Qt::CaseInsensitive))
            return month;
    }
    return std::nullopt;
}

} // namespace

// The order must match the fields that write() puts in each record.
QStringList BankStatementCsv::header()
{
    return {"Account", "Bank", "Account Number", "Date", "Voucher No.", "Description", "Debit",
        "Credit"};
}

QString BankStatementCsv::write(
    const QList<BankStatementModel> &lines, const QList<AccountModel> &accounts)
{
    // The map points into `accounts`, so it is valid only while that list stays unchanged, which
    // holds for this call.
    QHash<qint64, const AccountModel *> byId;
    for (const AccountModel &account : accounts) {
        if (account.id)
            byId.insert(*account.id, &account);
    }
    const QStringList titles = header();
    QList<QList<Csv::Field>> records {{titles.cbegin(), titles.cend()}};
    records.reserve(lines.size() + 1);
    for (const BankStatementModel &line : lines) {
        // A line whose account is not in the list is still exported, with its three account cells
        // empty.
        const AccountModel *account = byId.value(line.accountId);
        records.append({account ? account->accountName : QString(),
            account ? account->bankName.value_or(QString()) : QString(),
            Csv::Field::digitsAsText(
                account ? account->accountNumber.value_or(QString()) : QString()),
            line.transactionDate.toString(QStringLiteral("yyyy-MM-dd")), line.reference,
            line.description, Csv::Field::number(Money::fromDouble(line.debit)),
            Csv::Field::number(Money::fromDouble(line.credit))});
    }
    return Csv::write(records);
}

BankStatementCsv::Read BankStatementCsv::read(const QByteArray &bytes, qint64 accountId)
{
    if (bytes.size() > kMaxBytes)
        throw statementTooLarge();
    // Blank lines are kept because they count towards the line numbers and can mark the end of the
    // table.
    const QList<QStringList> records = Csv::read(bytes, Csv::BlankLines::Keep);
    const auto [heading, columns] = headingOf(records);
    Read out;
    StatementProblems problems;
    int line = 1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const int at = line;
        line += 1 + breaksIn(records[i]);
        // Skipped only after the line count has moved, so the rows above the table are included in
        // the numbering.
        if (i <= heading)
            continue;
        auto read = csvLineOf(records[i], columns, accountId);
        if (auto *statementLine = std::get_if<BankStatementModel>(&read)) {
            out.lines.append(std::move(*statementLine));
            problems.lineRead();
        } else if (auto *problem = std::get_if<QString>(&read)) {
            // An end can be noted only once a line has been read; otherwise a blank row or a
            // separator right under the heading would count as one.
            problems.add(at, *problem);
        } else if (std::get<NotALine>(read).mayEndTable && !out.lines.isEmpty()) {
            problems.tableMayEnd(at);
        }
    }
    problems.writeTo(out);
    return out;
}

BankStatementCsv::Read BankStatementCsv::readFile(const QString &path, qint64 accountId)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvError(file.errorString().toStdString());
    if (file.size() > kMaxBytes)
        throw statementTooLarge();
    // Reads one byte past the limit, so a file that grew after the size check still fails the
    // check in read() instead of being cut short unnoticed.
    return read(file.read(kMaxBytes + 1), accountId);
}

std::optional<QDate> BankStatementCsv::parseDate(const QString &text)
{
    // Day first, as Indian banks write dates, or ISO; a time after the date is passed over.
    static const QRegularExpression time(
        QStringLiteral("[ T]\\d{1,2}:\\d{2}(:\\d{2}(\\.\\d+)?)?( ?[AaPp][Mm])?$"));
    // The back reference asks for the same separator twice: "05/04/2024" matches, "05/04-2024"
    // does not.
    static const QRegularExpression numeric(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})$"));
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})([ /-])([A-Za-z]{3,9})\\2(\\d{4}|\\d{2})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    QString day = text.trimmed();
    // Time is cut off only when there is a colon, which spares plain dates the search: "05/04/2024
    // 10:15 AM" becomes "05/04/2024".
    if (day.contains(QLatin1Char(':')))
        day.remove(time);
    int d = 0;
    int m = 0;
    int y = 0;
    if (const auto match = numeric.match(day); match.hasMatch()) {
        d = match.capturedView(1).toInt();
        m = match.capturedView(3).toInt();
        y = match.capturedView(4).toInt();
    } else if (const auto match = named.match(day); match.hasMatch()) {
        d = match.capturedView(1).toInt();
        m = monthNamed(match.capturedView(3)).value_or(0);
        y = match.capturedView(4).toInt();
    } else if (const auto match = iso.match(day); match.hasMatch()) {
        y = match.capturedView(1).toInt();
        m = match.capturedView(2).toInt();
        d = match.capturedView(3).toInt();
    }
    // Text that fits no pattern leaves the month at 0, as does an unknown month name, so the date
    // is invalid and nothing is returned. A two-digit year counts from 2000, so 24 is 2024.
    // "31/02/2024" fits the numeric pattern and is refused only by isValid().
    const QDate date(y < 100 ? 2000 + y : y, m, d);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<Money> BankStatementCsv::parseAmount(const QString &text)
{
    // Commas go wherever they stand, so Indian and Western grouping read alike.
    QString plain = QString(text).remove(QLatin1Char(',')).trimmed();
    if (plain.isEmpty())
        return Money();
    // "1,55,608.83 Cr" is money in the account, "1,200.00 Dr" out of it or overdrawn.
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    // Looked at after the final full stop is gone, so "1,200.00 Dr." is recognised as well.
    const QStringView side = QStringView(plain).right(2);
    const bool withdrawn = side.compare(QLatin1String("dr"), Qt::CaseInsensitive) == 0;
    if (withdrawn || side.compare(QLatin1String("cr"), Qt::CaseInsensitive) == 0) {
        plain.chop(2);
        // A bare "Dr" or "Cr" is not an amount, unlike an empty cell, which is 0.
        if (plain.trimmed().isEmpty())
            return std::nullopt;
    }
    const auto amount = Money::parse(plain);
    if (!amount)
        return std::nullopt;
    return withdrawn ? -*amount : *amount;
}

QString BankStatementCsv::defaultExportPath(const QDate &day)
{
    return QDir(UnifiedSharingService::exportFolder())
        .filePath(QStringLiteral("bank_data_%1.csv").arg(day.toString(QStringLiteral("yyyyMMdd"))));
}

int BankStatementCsv::exportTo(const QString &path)
{
    const QList<BankStatementModel> lines = BankingService::getBankStatements();
    const QString text = write(lines, BankAccountService::getBankAccounts());
    // The result is not checked here; if the folder could not be made, opening the file fails and
    // raises the error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed export
    // leaves an earlier file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw LedgerError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return int(lines.size());
}

} // namespace torvane
