/*
 * Turns vouchers and notes read from an import into rows, totals and account lines for review. The
 * functions keep no state: each takes the full list with a kind, or a single voucher, and returns
 * new data. A row carries both the voucher and its index in the unfiltered list, which leads from
 * a row on screen back to its source. Amounts and narrations go through shared helpers, so that
 * rows, chips and account lines read a voucher the same way.
 */
#include "ui/imports/busy_cash_rows.h"

#include "core/money.h"
#include "core/number_text.h"
#include "services/imports/busy/busy_record.h"
#include "ui/imports/busy_review_rows.h"

#include <QSet>

namespace torvane {

namespace {

// A voucher without a total is read as "0" and so adds nothing to a sum. The value becomes Money
// here, so rows, chips and account lines start from the same amount.
Money voucherAmount(const Row &voucher)
{
    return Money::fromDouble(
        NumberText::read(BusyRecord::text(voucher, {"total_amount"}, QStringLiteral("0"))));
}

// Takes the narration of the first entry only; later entries are not looked at.
QString entryNarration(const Row &voucher, const QString &fallback)
{
    const QVariant entries = voucher.value(QStringLiteral("entries"));
    // Anything but a filled list yields the fallback. The test for emptiness also protects the
    // call to first() below, which needs at least one element.
    if (entries.typeId() != QMetaType::QVariantList || entries.toList().isEmpty())
        return fallback;
    return BusyRecord::text(entries.toList().first().toMap(), {"short_narration"}, fallback);
}

// Where the narration is looked for depends on the kind. A journal uses only the voucher's own
// text, a contra tries the voucher and then its first entry, and other kinds go straight to the
// first entry. A payment with no narration in its first entry ends as "Payment Entry".
QString narrationOf(const QString &kind, const Row &voucher)
{
    if (kind == QLatin1String("Journal"))
        return BusyRecord::text(
            voucher, {"narration", "Narration"}, QStringLiteral("Journal Entry"));
    if (kind == QLatin1String("Contra"))
        return BusyRecord::text(voucher, {"narration", "Narration", "particulars", "Particulars"},
            entryNarration(voucher, QStringLiteral("Contra Entry")));
    return entryNarration(voucher, kind + QStringLiteral(" Entry"));
}

bool isOf(const Row &voucher, const QString &kind)
{
    return voucher.value(QStringLiteral("type")).toString() == kind;
}

} // namespace

RowList BusyCashRows::rows(const QString &kind, const RowList &vouchers)
{
    RowList out;
    // The loop counts over the unfiltered list, because the stored position must point into it.
    // For a payment, a receipt and a payment, the rows of kind "Payment" get the positions 0 and
    // 2, not 0 and 1.
    for (int position = 0; position < vouchers.size(); ++position) {
        const Row &voucher = vouchers[position];
        if (!isOf(voucher, kind))
            continue;
        // Read without a default, so a missing account is an empty string; that leaves the amount
        // of its side blank below and does not print a zero.
        const QString debit = BusyRecord::text(voucher, {"debit_account"});
        const QString credit = BusyRecord::text(voucher, {"credit_account"});
        const QString amount = NumberText::rupees(voucherAmount(voucher).toDouble());
        out.append(Row {{BusyReviewRows::kSourcePosition, position}, {kVoucher, voucher},
            {QStringLiteral("voucherNo"), BusyRecord::text(voucher, {"voucher_number", "VchNo"})},
            {QStringLiteral("date"), BusyRecord::text(voucher, {"voucher_date", "Date"})},
            {QStringLiteral("debitAccount"), debit}, {QStringLiteral("creditAccount"), credit},
            {QStringLiteral("debitAmount"), debit.isEmpty() ? QString() : amount},
            {QStringLiteral("creditAmount"), credit.isEmpty() ? QString() : amount},
            {QStringLiteral("narration"), narrationOf(kind, voucher)}});
    }
    return out;
}

// Differs from rows() in two ways: missing numbers, dates and accounts read "N/A", and the side of
// the amount follows from the kind and not from which accounts are named.
RowList BusyCashRows::noteRows(const QString &kind, const RowList &notes)
{
    const QString none = QStringLiteral("N/A");
    // Any kind other than "Credit Note" has its total put under the debit amount.
    const bool credit = kind == QLatin1String("Credit Note");
    RowList out;
    for (int position = 0; position < notes.size(); ++position) {
        const Row &note = notes[position];
        if (!isOf(note, kind))
            continue;
        const QString total = NumberText::rupees(NumberText::read(
            BusyRecord::text(note, {"total_amount", "tmpTotalAmt"}, QStringLiteral("0"))));
        out.append(Row {{BusyReviewRows::kSourcePosition, position}, {kVoucher, note},
            {QStringLiteral("voucherNo"),
                BusyRecord::text(note, {"voucher_number", "VchNo"}, none)},
            {QStringLiteral("date"), BusyRecord::text(note, {"voucher_date", "Date"}, none)},
            {QStringLiteral("debitAccount"),
                BusyRecord::text(note, {"debit_account", "account"}, none)},
            {QStringLiteral("creditAccount"),
                BusyRecord::text(note, {"credit_account", "MasterName1"}, none)},
            {QStringLiteral("debitAmount"), credit ? QString() : total},
            {QStringLiteral("creditAmount"), credit ? total : QString()},
            {QStringLiteral("narration"), BusyRecord::text(note, {"narration", "Narration"})}});
    }
    return out;
}

// Counts vouchers by distinct number but rows one by one. Two rows numbered 7 and a third without
// a number give "1 Vouchers" and "3 Rows".
QStringList BusyCashRows::chips(const QString &kind, const RowList &vouchers)
{
    QSet<QString> numbers;
    int rows = 0;
    // The sums stay in Money throughout the loop and are turned into a double only for display.
    Money debit;
    Money credit;
    const bool journal = kind == QLatin1String("Journal");
    for (const Row &voucher : vouchers) {
        if (!isOf(voucher, kind))
            continue;
        ++rows;
        const QString number = BusyRecord::text(voucher, {"voucher_number"});
        if (!number.isEmpty())
            numbers.insert(number);
        // For kinds other than a journal each side depends on its own account: a payment of 500
        // that names only a debit account adds 500 to "Dr" and nothing to "Cr".
        const Money amount = voucherAmount(voucher);
        // A journal counts on both sides once it has a number.
        if (journal ? !number.isEmpty() : !BusyRecord::text(voucher, {"debit_account"}).isEmpty())
            debit += amount;
        if (journal ? !number.isEmpty() : !BusyRecord::text(voucher, {"credit_account"}).isEmpty())
            credit += amount;
    }
    return {QStringLiteral("%1 Vouchers").arg(numbers.size()), QStringLiteral("%1 Rows").arg(rows),
        QStringLiteral("Dr: ") + NumberText::rupees(debit.toDouble()),
        QStringLiteral("Cr: ") + NumberText::rupees(credit.toDouble())};
}

// Prefers the entries that came with the voucher and passes them on as they are; entryText is used
// only for the two lines made up from the accounts.
RowList BusyCashRows::entriesOf(const Row &voucher, const QString &entryText)
{
    const QVariant entries = voucher.value(QStringLiteral("entries"));
    if (entries.typeId() == QMetaType::QVariantList && !entries.toList().isEmpty()) {
        RowList out;
        for (const QVariant &entry : entries.toList())
            out.append(entry.toMap());
        return out;
    }
    const QString debit = BusyRecord::text(voucher, {"debit_account"});
    const QString credit = BusyRecord::text(voucher, {"credit_account"});
    // With one account missing the two lines could not balance, so the list stays empty.
    if (debit.isEmpty() || credit.isEmpty())
        return {};
    const double amount = voucherAmount(voucher).toDouble();
    // The same amount stands once on each side. A total of 250 gives a line of 250 debit and 0
    // credit, then one of 0 debit and 250 credit.
    return {
        Row {{QStringLiteral("account"), debit}, {QStringLiteral("debit_amount"), amount},
            {QStringLiteral("credit_amount"), 0.0}, {QStringLiteral("short_narration"), entryText}},
        Row {{QStringLiteral("account"), credit}, {QStringLiteral("debit_amount"), 0.0},
            {QStringLiteral("credit_amount"), amount},
            {QStringLiteral("short_narration"), entryText}}};
}

} // namespace torvane
