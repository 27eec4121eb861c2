/*
 * Builds one cash account's book for a span of days and writes it out as CSV. Loading picks the
 * account, finds the vouchers of the span, reads the account's own lines of them and then the
 * other lines of the same vouchers, and pairs the two so that each row names its contra account.
 * The opening balance comes from a separate read of totals, and the closing is worked out from it
 * and the rows. The export works on the finished CashBook alone and reads nothing from the books.
 */
#include "cash_book_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/csv.h"
#include "core/money.h"
#include "core/row_table.h"
#include "core/row_values.h"
#include "services/base/account_resolver.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/documents/unified_sharing_service.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/account_service.h"
#include "services/reports/group_ledger_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <exception>

namespace torvane {

namespace {

const QString &kCashTransactionId = VoucherColumns::transactionId;
const QString &kDebit = VoucherColumns::debitAmount;
const QString &kCredit = VoucherColumns::creditAmount;
const QString kContra = QStringLiteral("contra_account");
const QString kUnknown = QStringLiteral("Unknown");

// The ids of the vouchers dated within the days, found from the date index.
QList<qint64> vouchersOf(const QString &userId, const QDate &from, const QDate &to)
{
    QList<qint64> ids;
    // A span turned round holds no days, so it is answered without a read.
    if (from > to)
        return ids;
    // The upper bound is the day after the span and is itself left out, so vouchers of the last
    // day count even when the column holds a time. For 1 to 31 March the bound is "before 1
    // April".
    const RowTable vouchers
        = SignedInOwner::from(VoucherColumns::transactions, userId)
              .select(VoucherColumns::id)
              .gte(VoucherColumns::transactionDate, from.toString(Qt::ISODate))
              .lt(VoucherColumns::transactionDate, to.addDays(1).toString(Qt::ISODate))
              .executeTable();
    ids.reserve(vouchers.size());
    for (qsizetype row = 0; row < vouchers.size(); ++row)
        ids.append(vouchers.at(row, 0).toLongLong());
    return ids;
}

QVariantList idsOf(const QList<qint64> &ids)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const qint64 id : ids)
        values.append(id);
    return values;
}

// The account's lines of those vouchers: those carrying its id, and those without an id whose
// name reaches it; each read apart, so both come from an index.
RowList cashOwnLines(const QString &userId, const AccountResolver &resolver, const QString &key,
    const QList<qint64> &voucherIds)
{
    // Each call starts a fresh query, since the two reads below put different filters on it. The
    // joined voucher arrives under `transactions`, where the sort and the CSV look for the date,
    // number and type.
    const auto lines = [&] {
        return SignedInOwner::from(VoucherColumns::transactionEntries, userId)
            .select(
                QStringLiteral("*, transactions(id, voucher_no, transaction_date, voucher_type)"))
            .in(kCashTransactionId, idsOf(voucherIds));
    };
    RowList own;
    // A key that holds no id skips this read, and the account is matched by name alone.
    if (const auto id = AccountResolver::idFromKey(key))
        own = lines().eq(VoucherColumns::accountId, *id).execute();
    // The name rule lives in the resolver and not in the store, so all lines without an id are
    // read and sifted here. No line can come from both reads, as it either has an id or has none.
    for (const Row &line : lines().is(VoucherColumns::accountId).execute()) {
        if (resolver.keyOfEntry(line) == key)
            own.append(line);
    }
    return own;
}

// The other lines of each voucher, in line order.
QHash<qint64, RowList> contraLines(const QString &userId, const AccountResolver &resolver,
    const QString &key, const QList<qint64> &voucherIds)
{
    QHash<qint64, RowList> contra;
    // The store's order carries over into each list by appending; the id settles lines of equal
    // entry_order.
    for (const Row &line : SignedInOwner::from(VoucherColumns::transactionEntries, userId)
                               .select(QStringLiteral("id, transaction_id, account_id, account, "
                                                      "debit_amount, credit_amount, entry_order"))
                               .in(kCashTransactionId, idsOf(voucherIds))
                               .order(kCashTransactionId, cloud::Order::Asc)
                               .order(VoucherColumns::entryOrder, cloud::Order::Asc)
                               .order(VoucherColumns::id, cloud::Order::Asc)
                               .execute()) {
        // The same keyOfEntry rule that claims the account's own lines keeps them out here, so a
        // line is not its own contra. A voucher with no other lines gets no entry in the hash.
        if (resolver.keyOfEntry(line) != key)
            contra[line.value(kCashTransactionId).toLongLong()].append(line);
    }
    return contra;
}

QString nameOf(const Row &line)
{
    const QString name = line.value(VoucherColumns::account).toString();
    return name.isEmpty() ? kUnknown : name;
}

// A line against several others is split by them, each with the other's amounts turned round.
void appendLines(RowList &lines, Row line, const RowList &others)
{
    // Set as doubles first, so that the totals and the CSV find plain numbers under both keys.
    line.insert(kDebit, RowValues::money(line, kDebit).toDouble());
    line.insert(kCredit, RowValues::money(line, kCredit).toDouble());
    // Against one other line the account's own amounts stand. With no other line the contra is
    // "Unknown".
    if (others.size() < 2) {
        line.insert(kContra, others.isEmpty() ? kUnknown : nameOf(others.first()));
        lines.append(line);
        return;
    }
    // Cash debited 1000 against Sales credited 900 and Tax credited 100 gives two rows: Sales with
    // debit 900 and Tax with debit 100. The amounts come from the other lines, with debit and
    // credit exchanged.
    for (qsizetype i = 0; i < others.size(); ++i) {
        Row split = line;
        split.insert(kContra, nameOf(others.at(i)));
        split.insert(kDebit, RowValues::money(others.at(i), kCredit).toDouble());
        split.insert(kCredit, RowValues::money(others.at(i), kDebit).toDouble());
        if (i > 0)
            split.insert(QStringLiteral("show_blank"), true);
        lines.append(split);
    }
}

RowList bookLines(const QString &userId, const AccountResolver &resolver, const QString &key,
    const QDate &from, const QDate &to)
{
    const QList<qint64> vouchers = vouchersOf(userId, from, to);
    // Ends here so that the line reads are not asked for an empty list of ids.
    if (vouchers.isEmpty())
        return {};
    RowList own = cashOwnLines(userId, resolver, key, vouchers);
    if (own.isEmpty())
        return {};
    // Date, then voucher, then line: a total order, so equal dates always read alike.
    const auto order = [](const Row &line) {
        // The tuple compares from left to right. ISO dates sort correctly as text, while the ids
        // are compared as numbers, so 9 comes before 10.
        return std::tuple(line.value(VoucherColumns::transactions)
                              .toMap()
                              .value(VoucherColumns::transactionDate)
                              .toString(),
            line.value(kCashTransactionId).toLongLong(),
            line.value(VoucherColumns::entryOrder).toLongLong(),
            line.value(VoucherColumns::id).toLongLong());
    };
    std::stable_sort(
        own.begin(), own.end(), [&](const Row &a, const Row &b) { return order(a) < order(b); });
    // After the sort a voucher's lines stand together, so comparing with the last id is enough to
    // drop repeats. Only vouchers that hold a line of this account are asked for their other
    // lines.
    QList<qint64> ids;
    for (const Row &line : own) {
        const qint64 id = line.value(kCashTransactionId).toLongLong();
        if (ids.isEmpty() || ids.last() != id)
            ids.append(id);
    }
    const QHash<qint64, RowList> contra = contraLines(userId, resolver, key, ids);
    RowList lines;
    // A voucher missing from the hash gives an empty list, which appendLines shows as "Unknown".
    for (const Row &line : own)
        appendLines(lines, line, contra.value(line.value(kCashTransactionId).toLongLong()));
    return lines;
}

Money openingOf(const AccountResolver &resolver, const QString &key, const QDate &from)
{
    try {
        // The store sums the one account's lines, not every account's.
        const RowList totals = AccountBalanceKeeper::readAccountTotals(
            key, resolver, {{QStringLiteral("p_to"), from.addDays(-1).toString(Qt::ISODate)}});
        // For a book from 1 April the totals run to 31 March. They are gathered under the
        // resolver's key, the same that picks the lines, so opening and lines speak of one
        // account.
        return AccountBalanceKeeper::totalsByKey(totals, resolver).value(key).balance();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error fetching opening balance: %1").arg(error.what()));
        return {};
    }
}

// Goes back through Money, so that leftovers of floating point do not reach the file.
Csv::Field amountField(double amount)
{
    return Csv::Field::number(Money::fromDouble(amount));
}

// A line's receipt or payment: blank when there is none.
Csv::Field lineAmount(double amount)
{
    return amount == 0.0 ? Csv::Field(QString()) : amountField(amount);
}

} // namespace

CashBook CashBookService::load(const QString &account, const QDate &from, const QDate &to)
{
    CashBook book;
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return book;
    book.signedIn = true;
    book.accounts = GroupLedgerService::getAccountsInGroupRecursive(kGroup);
    // The list must not be empty, as first() below needs an entry.
    if (book.accounts.isEmpty())
        book.accounts = {kDefaultAccount};
    // An account outside the cash group is not opened; the first cash account takes its place.
    book.account = book.accounts.contains(account) ? account : book.accounts.first();
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
    // This one key decides the account's lines, their contra lines and the opening balance, so all
    // three must use the same resolver.
    const QString key = resolver.keyOfName(book.account);
    book.lines = bookLines(*userId, resolver, key, from, to);
    // Summed in Money over the rows as split, so a long book gathers no floating-point error.
    Money debit, credit;
    for (const Row &line : book.lines) {
        debit += Money::fromDouble(line.value(kDebit).toDouble());
        credit += Money::fromDouble(line.value(kCredit).toDouble());
    }
    const Money opening = openingOf(resolver, key, from);
    book.opening = opening.toDouble();
    book.totalDebit = debit.toDouble();
    book.totalCredit = credit.toDouble();
    // With an opening of 500, receipts of 1000 and payments of 300 the closing is 1200.
    book.closing = (opening + debit - credit).toDouble();
    return book;
}

QString CashBookService::toCsv(const CashBook &book, const QDate &from, const QDate &to)
{
    const QString none;
    // The title record has four fields and the others six.
    QList<QList<Csv::Field>> records {{QStringLiteral("Cash Book"), book.account,
                                          from.toString(Qt::ISODate), to.toString(Qt::ISODate)},
        {QStringLiteral("Date"), QStringLiteral("Voucher No"), QStringLiteral("Type"),
            QStringLiteral("Particulars"), QStringLiteral("Receipt"), QStringLiteral("Payment")},
        {none, none, none, QStringLiteral("Opening Balance"), amountField(book.opening), none}};
    for (const Row &line : book.lines) {
        const Row voucher = line.value(VoucherColumns::transactions).toMap();
        const bool blank = line.value(QStringLiteral("show_blank")).toBool();
        // Blanks only the voucher's own columns on the later rows of a split line; contra account
        // and amounts are printed on each row.
        const auto header = [&](const QString &column) {
            return blank ? QString() : voucher.value(column).toString();
        };
        // Ten characters keep the day of an ISO date and drop a time behind it.
        records.append({header(VoucherColumns::transactionDate).left(10),
            header(VoucherColumns::voucherNo), header(VoucherColumns::voucherType),
            line.value(kContra).toString(), lineAmount(line.value(kDebit).toDouble()),
            lineAmount(line.value(kCredit).toDouble())});
    }
    records.append({none, none, none, QStringLiteral("Total"), amountField(book.totalDebit),
        amountField(book.totalCredit)});
    records.append(
        {none, none, none, QStringLiteral("Closing Balance"), amountField(book.closing), none});
    return Csv::write(records);
}

QString CashBookService::exportToFile(const CashBook &book, const QDate &from, const QDate &to)
{
    const QString folder = UnifiedSharingService::exportFolder();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw LedgerError(QStringLiteral("Cannot create %1").arg(folder));
    // The milliseconds keep repeated exports of one account apart.
    const QString path
        = QDir(folder).filePath(QStringLiteral("%1_cashbook_%2.csv")
                                    .arg(UnifiedSharingService::sanitizeFileName(book.account))
                                    .arg(QDateTime::currentMSecsSinceEpoch()));
    QFile file(path);
    // The write is tried only once the file is open, and reports failure as -1. The file is closed
    // when `file` goes out of scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(toCsv(book, from, to).toUtf8()) < 0)
        throw LedgerError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return path;
}

} // namespace torvane
