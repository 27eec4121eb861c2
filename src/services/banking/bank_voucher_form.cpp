/*
 * Converts between the bank voucher form and the ledger lines of a voucher. check() turns a draft
 * into a balanced posting or returns the message for the first rule it breaks; draftOf() goes the
 * other way and fills a draft from a listed voucher. In both, the bank's entry is the anchor: its
 * amount and side are typed once, the other account's line mirrors them, and further entries
 * travel as added rows.
 */
#include "services/banking/bank_voucher_form.h"

#include "core/row_values.h"
#include "services/base/voucher_columns.h"

namespace torvane {

namespace {

// Both directions of a voucher line are built here, so check() can read the amounts back under the
// same column keys.
Row lineOf(const QString &account, Money debit, Money credit, const QString &narration)
{
    using C = VoucherColumns;
    return {{C::lineAccount.key(), account}, {C::lineDebit.key(), debit.toDouble()},
        {C::lineCredit.key(), credit.toDouble()}, {C::lineNarration.key(), narration}};
}

QString rupees(Money amount)
{
    return QStringLiteral("₹") + amount.toString();
}

// Appends the added rows to `lines`, or returns the refusal. Rows without an amount are dropped,
// even with an account chosen. Lines appended before a refusal stay in the list, so the caller
// must discard it then, as check() does.
std::optional<QString> addAddedLines(const BankVoucherDraft &draft, RowList &lines)
{
    for (const VoucherRowDraft &row : draft.added) {
        const Money debit = VoucherFormRules::amountOf(row.debitText);
        const Money credit = VoucherFormRules::amountOf(row.creditText);
        const bool hasAmount = debit > Money() || credit > Money();
        if (hasAmount && row.account.isEmpty())
            return QStringLiteral("Please select account for all entries with amounts");
        if (hasAmount)
            lines.append(lineOf(row.account, debit, credit, row.narration));
    }
    return std::nullopt;
}

} // namespace

std::variant<BankVoucherPosting, QString> BankVoucherForm::check(const BankVoucherDraft &draft)
{
    if (draft.voucherNumber.trimmed().isEmpty())
        return QStringLiteral("Voucher No. is required");
    if (draft.bankAccountId.isEmpty() || draft.bankAccountName.isEmpty()
        || draft.otherAccountName.isEmpty())
        return QStringLiteral("Please select Bank Account and Other Account");
    const Money amount = VoucherFormRules::amountOf(draft.amountText);
    // With no side chosen both amounts stay 0, so the check below refuses the draft just as it
    // does for an empty amount.
    const Money bankDebit = draft.bankSide == DCOption::Debit ? amount : Money();
    const Money bankCredit = draft.bankSide == DCOption::Credit ? amount : Money();
    if (bankDebit.isZero() && bankCredit.isZero())
        return QStringLiteral("Please enter amount in the transaction entries");

    BankVoucherPosting posting;
    // The second line swaps the two amounts: 500.00 credited to the bank is 500.00 debited to the
    // other account. These two lines balance by themselves, so the added rows must balance among
    // themselves too.
    posting.lines = {lineOf(draft.bankAccountName, bankDebit, bankCredit, draft.description),
        lineOf(draft.otherAccountName, bankCredit, bankDebit, draft.description)};
    if (const auto refused = addAddedLines(draft, posting.lines))
        return *refused;

    // Counts and totals are taken from the finished lines, added ones included. A bank debit of
    // 500.00 with one added debit of 100.00 gives 600.00 against 500.00 and is refused until a
    // credit of 100.00 joins it.
    int debits = 0;
    int credits = 0;
    for (const Row &line : posting.lines) {
        const Money debit = RowValues::money(line, VoucherColumns::lineDebit.key());
        const Money credit = RowValues::money(line, VoucherColumns::lineCredit.key());
        debits += debit > Money() ? 1 : 0;
        credits += credit > Money() ? 1 : 0;
        posting.debit += debit;
        posting.credit += credit;
    }
    if (debits == 0 || credits == 0)
        return QStringLiteral("Transaction must have at least one debit and one credit entry");
    // Equal to the paisa: any difference is refused.
    if (posting.debit != posting.credit)
        return QStringLiteral("Debit (%1) and Credit (%2) amounts must be equal")
            .arg(rupees(posting.debit), rupees(posting.credit));
    return posting;
}

BankVoucherDraft BankVoucherForm::draftOf(const Row &listed, const QString &bankAccountId)
{
    BankVoucherDraft draft;
    // Cleared so that a voucher whose bank entry is missing or has no amount opens without a side
    // instead of the draft's default.
    draft.bankSide.reset();
    draft.description = listed.value(QStringLiteral("description")).toString();
    draft.voucherNumber = listed.value(QStringLiteral("referenceNumber")).toString();
    draft.bankAccountId = bankAccountId;
    draft.bankAccountName = listed.value(QStringLiteral("bankAccountName")).toString();

    const QVariantList entries = listed.value(QStringLiteral("entries")).toList();
    // The bank's entry is found by account name. If several entries carry that name, the last one
    // is taken and the earlier ones are treated as other entries.
    qsizetype bankAt = -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].toMap().value(VoucherColumns::account).toString() == draft.bankAccountName)
            bankAt = i;
    QList<Row> others;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (i != bankAt)
            others.append(entries[i].toMap());

    // The first remaining entry names the other account; the listed name serves only when there is
    // none.
    draft.otherAccountName = others.isEmpty()
        ? listed.value(QStringLiteral("otherAccountName")).toString()
        : others.first().value(VoucherColumns::account).toString();
    if (bankAt >= 0) {
        const Row bank = entries[bankAt].toMap();
        const double debit = bank.value(VoucherColumns::debitAmount).toDouble();
        const double credit = bank.value(VoucherColumns::creditAmount).toDouble();
        if (debit > 0 || credit > 0) {
            draft.bankSide = debit > 0 ? DCOption::Debit : DCOption::Credit;
            draft.amountText = VoucherFormRules::handOverAmount(debit > 0 ? debit : credit);
        }
    }
    // Starts at 1 because the first of the others already became the other account; adding it here
    // would post it twice.
    for (qsizetype i = 1; i < others.size(); ++i) {
        const Row &entry = others[i];
        const double debit = entry.value(VoucherColumns::debitAmount).toDouble();
        const double credit = entry.value(VoucherColumns::creditAmount).toDouble();
        VoucherRowDraft row;
        // An entry with neither amount gets the credit side and two empty texts, so check() would
        // leave it out of the posting.
        row.side = debit > 0 ? DCOption::Debit : DCOption::Credit;
        row.account = entry.value(VoucherColumns::account).toString();
        row.debitText = debit > 0 ? VoucherFormRules::handOverAmount(debit) : QString();
        row.creditText = credit > 0 ? VoucherFormRules::handOverAmount(credit) : QString();
        row.narration = entry.value(VoucherColumns::shortNarration).toString();
        draft.added.append(row);
    }
    return draft;
}

} // namespace torvane
