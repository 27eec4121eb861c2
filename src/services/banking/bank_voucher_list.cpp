/*
 * Turns stored bank vouchers into flat list rows, then narrows, sorts and sums those rows. load
 * picks the bank accounts out of the account list and passes them to page, which reads one page of
 * vouchers and sends it through rowsOf and rowOf. The keys rowOf sets are the ones filtered,
 * totals, firstAccountOn and entriesTotal read back, so a renamed key has to change on both sides.
 * No state is held between calls.
 */
#include "bank_voucher_list.h"

#include "core/row_values.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_service.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace torvane {

std::optional<Row> BankVoucherList::rowOf(const Row &voucher, const RowList &bankAccounts)
{
    // Entries are matched to bank accounts by name, so the map runs from name to id. If two bank
    // accounts share a name, the later one's id stands.
    QHash<QString, QVariant> bankIds;
    for (const Row &bank : bankAccounts)
        bankIds.insert(bank.value(QStringLiteral("account_name")).toString(),
            bank.value(QStringLiteral("id")));
    std::optional<Row> bankLine;
    std::optional<Row> otherLine;
    for (const QVariant &item : voucher.value(QStringLiteral("entries")).toList()) {
        const Row entry = item.toMap();
        // The match is on the exact text, case included: an entry whose name differs in one letter
        // counts as the other line.
        if (bankIds.contains(entry.value(VoucherColumns::account).toString()))
            bankLine = entry;
        else
            otherLine = entry;
    }
    // rowsOf skips such a voucher, though page still counts it as read.
    if (!bankLine)
        return std::nullopt;
    // A positive debit decides both type and amount: debit 250 gives DEBIT and 250, while debit 0
    // with credit 250 gives CREDIT and 250.
    const double debit = RowValues::number(bankLine->value(VoucherColumns::debitAmount));
    const double credit = RowValues::number(bankLine->value(VoucherColumns::creditAmount));
    QDateTime date = QDateTime::fromString(
        voucher.value(VoucherColumns::transactionDate).toString(), Qt::ISODateWithMs);
    // A date that does not parse becomes the moment of this call, so filtered has a valid date to
    // compare and sort by.
    if (!date.isValid())
        date = QDateTime::currentDateTime();
    // Null alone falls back to the bank line's short narration; a narration that is empty text but
    // not null is kept.
    const QVariant narration = voucher.value(VoucherColumns::longNarration);
    const QString bankName = bankLine->value(VoucherColumns::account).toString();
    return Row {
        {QStringLiteral("id"), voucher.value(VoucherColumns::id)},
        {QStringLiteral("bankid"), bankIds.value(bankName)},
        {QStringLiteral("transactionDate"), date},
        {QStringLiteral("description"),
            narration.isNull() ? bankLine->value(VoucherColumns::shortNarration).toString()
                               : narration.toString()},
        {QStringLiteral("referenceNumber"), voucher.value(VoucherColumns::voucherNo).toString()},
        {QStringLiteral("transactionType"),
            debit > 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT")},
        {QStringLiteral("amount"), debit > 0 ? debit : credit},
        {QStringLiteral("bankAccountName"), bankName},
        {QStringLiteral("otherAccountName"),
            otherLine ? otherLine->value(VoucherColumns::account).toString()
                      : QStringLiteral("Unknown Account")},
        {QStringLiteral("entries"), voucher.value(QStringLiteral("entries"))},
    };
}

// Keeps the vouchers' order, but may return fewer rows than it was given vouchers.
RowList BankVoucherList::rowsOf(const RowList &vouchers, const RowList &bankAccounts)
{
    RowList rows;
    for (const Row &voucher : vouchers) {
        if (auto row = rowOf(voucher, bankAccounts))
            rows.append(*row);
    }
    return rows;
}

RowList BankVoucherList::filtered(const RowList &rows, const BankVoucherFilter &filter)
{
    const QString search = filter.search.toLower();
    // The range holds whole days: from the first day's start up to the day after the last.
    const QDateTime start = filter.from ? filter.from->startOfDay() : QDateTime();
    // With 5 March as the last day, end is 6 March 00:00: a row of 5 March 23:59 stays and one at
    // midnight goes. An unset day leaves an invalid QDateTime, which turns off that side of the
    // range test below.
    const QDateTime end = filter.to ? filter.to->addDays(1).startOfDay() : QDateTime();
    RowList kept;
    for (const Row &row : rows) {
        const QDateTime date = row.value(QStringLiteral("transactionDate")).toDateTime();
        if (!filter.bankId.isEmpty()
            && row.value(QStringLiteral("bankid")).toString() != filter.bankId)
            continue;
        if (filter.type != QLatin1String("All")
            && row.value(QStringLiteral("transactionType")).toString() != filter.type)
            continue;
        // A row is dropped when neither field holds the text; a match in one is enough.
        if (!search.isEmpty()
            && !row.value(QStringLiteral("description")).toString().toLower().contains(search)
            && !row.value(QStringLiteral("referenceNumber")).toString().toLower().contains(search))
            continue;
        if ((start.isValid() && date < start) || (end.isValid() && date >= end))
            continue;
        kept.append(row);
    }
    // Rows of the same moment keep the order they came in, since the sort is stable. The
    // comparison must stay a strict "greater", as the sort requires.
    std::stable_sort(kept.begin(), kept.end(), [](const Row &a, const Row &b) {
        return a.value(QStringLiteral("transactionDate")).toDateTime()
            > b.value(QStringLiteral("transactionDate")).toDateTime();
    });
    return kept;
}

// Bank and type are not passed on, so they take effect through filtered, on rows already read.
VoucherSearch BankVoucherList::storeSearch(const BankVoucherFilter &filter)
{
    return {filter.search, filter.from, filter.to};
}

// The count covers the rows of either type or none, while the sums take in CREDIT and DEBIT rows
// alone.
BankVoucherTotals BankVoucherList::totals(const RowList &rows)
{
    BankVoucherTotals totals;
    totals.count = static_cast<int>(rows.size());
    for (const Row &row : rows) {
        const Money amount = Money::fromDouble(row.value(QStringLiteral("amount")).toDouble());
        const QString type = row.value(QStringLiteral("transactionType")).toString();
        if (type == QLatin1String("CREDIT"))
            totals.credits += amount;
        else if (type == QLatin1String("DEBIT"))
            totals.debits += amount;
    }
    return totals;
}

// Stops at the first positive amount: with amounts 0, 300 and 200 it answers with the second
// entry's account, and does not look further if that name is empty.
QString BankVoucherList::firstAccountOn(const Row &row, const QString &amountKey)
{
    for (const QVariant &item : row.value(QStringLiteral("entries")).toList()) {
        const Row entry = item.toMap();
        if (RowValues::number(entry.value(amountKey)) > 0) {
            const QString account = entry.value(QStringLiteral("account")).toString();
            return account.isEmpty() ? QStringLiteral("Unknown Account") : account;
        }
    }
    return QStringLiteral("Unknown Account");
}

Money BankVoucherList::entriesTotal(const Row &row, const QString &amountKey)
{
    Money total;
    for (const QVariant &item : row.value(QStringLiteral("entries")).toList())
        total += Money::fromDouble(RowValues::number(item.toMap().value(amountKey)));
    return total;
}

// Paging counts vouchers and not rows: 20 vouchers read with 3 unlisted give 17 rows and
// vouchersRead 20, so the next offset skips none. A last page that is exactly full also sets
// `more`, and the page after it comes back empty.
BankVoucherPage BankVoucherList::page(
    const RowList &bankAccounts, const VoucherSearch &search, int offset)
{
    const RowList vouchers = TransactionService::getBankTransactionsWithEntries(offset, search);
    return {rowsOf(vouchers, bankAccounts), int(vouchers.size()),
        vouchers.size() == TransactionService::kPageSize};
}

BankVoucherScreenData BankVoucherList::load(const VoucherSearch &search)
{
    BankVoucherScreenData data;
    data.accounts = AccountService::getAccounts();
    for (const Row &account : data.accounts) {
        if (account.value(QStringLiteral("group_account")).toString()
            == QLatin1String("Bank Accounts"))
            data.bankAccounts.append(account);
    }
    // The bank accounts must be collected before this call, because rowOf lists a voucher only if
    // one of its lines names one of them.
    data.page = page(data.bankAccounts, search, 0);
    data.nextNumber = TransactionService::nextBankVoucherNumber();
    return data;
}

} // namespace torvane
