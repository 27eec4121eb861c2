#include "services/banking/bank_statement_csv.h"

#include "core/csv.h"
#include "services/banking/bank_account_service.h"
#include "services/documents/unified_sharing_service.h"
#include "services/ledger/ledger_error.h"
#include "services/masters/banking_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <variant>

namespace torvane {

namespace {

enum class Column { Date, Description, Reference, Debit, Credit, Balance };

const QHash<QString, Column> &headings()
{
    static const QHash<QString, Column> map {
        {"date", Column::Date},
        {"description", Column::Description},
        {"narration", Column::Description},
        {"particulars", Column::Description},
        {"reference", Column::Reference},
        {"chq no", Column::Reference},
        {"voucher no", Column::Reference},
        {"withdrawal", Column::Debit},
        {"debit", Column::Debit},
        {"deposit", Column::Credit},
        {"credit", Column::Credit},
        {"balance", Column::Balance},
    };
    return map;
}

QString headingKey(const QString &text)
{
    return QString(text).remove(QLatin1Char('.')).simplified().toLower();
}

QHash<Column, int> columnsOf(const QStringList &header)
{
    QHash<Column, int> columns;
    for (int i = 0; i < header.size(); ++i) {
        const auto found = headings().constFind(headingKey(header[i]));
        if (found != headings().constEnd() && !columns.contains(*found))
            columns.insert(*found, i);
    }
    if (!columns.contains(Column::Date))
        throw CsvError("the statement has no Date column");
    if (!columns.contains(Column::Debit) && !columns.contains(Column::Credit))
        throw CsvError("the statement has no Withdrawal, Debit, Deposit or Credit column");
    return columns;
}

// The line breaks inside a record's fields, so the next record's line number is right.
int breaksIn(const QStringList &record)
{
    int breaks = 0;
    for (const QString &field : record)
        breaks += int(field.count(QLatin1Char('\n')) + field.count(QLatin1Char('\r'))
            - field.count(QStringLiteral("\r\n")));
    return breaks;
}

bool isBlank(const QStringList &record)
{
    return record.size() == 1 && record.first().trimmed().isEmpty();
}

// The line, or the reason it cannot be read.
std::variant<BankStatementModel, QString> csvLineOf(
    const QStringList &record, const QHash<Column, int> &columns, qint64 accountId)
{
    auto field = [&](Column column) {
        const int index = columns.value(column, -1);
        return index >= 0 && index < record.size() ? record[index].trimmed() : QString();
    };
    BankStatementModel line;
    line.accountId = accountId;
    const auto date = BankStatementCsv::parseDate(field(Column::Date));
    if (!date)
        return QStringLiteral("\"%1\" is not a date").arg(field(Column::Date));
    line.transactionDate = QDateTime(*date, QTime(0, 0));
    line.createdAt = line.transactionDate;
    line.description = field(Column::Description);
    line.reference = field(Column::Reference);
    for (const auto &[column, target] :
        {std::pair {Column::Debit, &line.debit}, std::pair {Column::Credit, &line.credit}}) {
        const auto amount = BankStatementCsv::parseAmount(field(column));
        if (!amount)
            return QStringLiteral("\"%1\" is not an amount").arg(field(column));
        *target = amount->toDouble();
    }
    if (columns.contains(Column::Balance) && !field(Column::Balance).isEmpty()) {
        const auto balance = BankStatementCsv::parseAmount(field(Column::Balance));
        if (!balance)
            return QStringLiteral("\"%1\" is not an amount").arg(field(Column::Balance));
        line.balance = balance->toDouble();
    }
    return line;
}

} // namespace

QStringList BankStatementCsv::header()
{
    return {"Account", "Bank", "Account Number", "Date", "Voucher No.", "Description", "Debit",
        "Credit"};
}

QString BankStatementCsv::write(
    const QList<BankStatementModel> &lines, const QList<AccountModel> &accounts)
{
    QHash<qint64, const AccountModel *> byId;
    for (const AccountModel &account : accounts) {
        if (account.id)
            byId.insert(*account.id, &account);
    }
    const QStringList titles = header();
    QList<QList<Csv::Field>> records {{titles.cbegin(), titles.cend()}};
    records.reserve(lines.size() + 1);
    for (const BankStatementModel &line : lines) {
        const AccountModel *account = byId.value(line.accountId);
        records.append({account ? account->accountName : QString(),
            account ? account->bankName.value_or(QString()) : QString(),
            account ? account->accountNumber.value_or(QString()) : QString(),
            line.transactionDate.toString(QStringLiteral("dd/MM/yyyy")), line.reference,
            line.description, Csv::Field::number(Money::fromDouble(line.debit)),
            Csv::Field::number(Money::fromDouble(line.credit))});
    }
    return Csv::write(records);
}

BankStatementCsv::Read BankStatementCsv::read(const QByteArray &bytes, qint64 accountId)
{
    const QList<QStringList> records = Csv::read(bytes, Csv::BlankLines::Keep);
    Read out;
    std::optional<QHash<Column, int>> columns;
    int line = 1;
    for (const QStringList &record : records) {
        const int at = line;
        line += 1 + breaksIn(record);
        if (isBlank(record))
            continue;
        if (!columns) {
            columns = columnsOf(record);
            continue;
        }
        auto read = csvLineOf(record, *columns, accountId);
        if (auto *problem = std::get_if<QString>(&read))
            out.problems.append(QStringLiteral("Line %1: %2").arg(at).arg(*problem));
        else
            out.lines.append(std::get<BankStatementModel>(std::move(read)));
    }
    if (!columns)
        throw CsvError("the statement is empty");
    return out;
}

std::optional<QDate> BankStatementCsv::parseDate(const QString &text)
{
    for (const QString &format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd-MM-yyyy"),
             QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<Money> BankStatementCsv::parseAmount(const QString &text)
{
    const QString plain = QString(text).remove(QLatin1Char(',')).trimmed();
    if (plain.isEmpty())
        return Money();
    return Money::parse(plain);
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw LedgerError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return int(lines.size());
}

} // namespace torvane
