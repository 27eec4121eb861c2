/*
 * Turns one voucher record into a posted voucher and reports what became of it as an
 * ImportOutcome. The dispatcher at the end picks a saver by type, and each saver hands its own
 * fixed Kind to save, which holds the whole procedure. There the fields are checked first, then
 * the import key, and only afterwards are lines built and posted, so a refused record posts
 * nothing. The key store, the atomic block and the organization all come from the BusyImportRun
 * passed in.
 */
#include "busy_cash_voucher_import.h"

#include "busy_date.h"
#include "busy_import_run.h"
#include "busy_record.h"
#include "core/console.h"
#include "core/money.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/transaction_service.h"

namespace torvane {

using Post
    = Row (*)(const RowList &, const QString &, const QDateTime &, const QString &, double, double);

// What sets the four kinds apart. The savers fill it by position, so a new field has to go in at
// the same place in each of them.
struct BusyCashVoucherImport::Kind
{
    QString code; // "RECEIPT", also the kind of its import key
    QString label; // "Receipt Voucher"
    QString shortNarration;
    QString narration;
    // The two fallback accounts serve a record without entries that names no account itself.
    // Journals leave them empty, since save refuses a journal without entries before they could be
    // used.
    QString debitAccount;
    QString creditAccount;
    bool needsLines;
    Post post;
};

namespace {

Row lineOf(const QString &account, Money debit, Money credit, const QString &narration)
{
    return {
        {VoucherColumns::lineAccount.key(), account},
        {VoucherColumns::lineDebit.key(), debit.toDouble()},
        {VoucherColumns::lineCredit.key(), credit.toDouble()},
        {VoucherColumns::lineNarration.key(), narration},
    };
}

} // namespace

ImportOutcome BusyCashVoucherImport::save(const Kind &kind, const Row &voucher, BusyImportRun &run)
{
    const QString number = BusyRecord::text(voucher, {"voucher_no", "VchNo"});
    // The import key is built on VchNo when the record has one, while posting and logging use the
    // number read above.
    const QString busyNumber = BusyRecord::text(voucher, {"VchNo"}).isEmpty()
        ? number
        : BusyRecord::text(voucher, {"VchNo"});
    QString amountText = BusyRecord::text(voucher, {"total_amount"});
    // Thousands separators go before parsing, so "1,250.50" is read as 1250.50. Text that does not
    // parse counts as zero and is refused below.
    amountText.remove(QLatin1Char(','));
    const Money amount = Money::parse(amountText).value_or(Money());
    const QVariantList entries = voucher.value(QStringLiteral("entries")).toList();
    if (number.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("No voucher number"));
    if (amount <= Money())
        return ImportOutcome::rejected(QStringLiteral("No amount"));
    if (kind.needsLines && entries.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("No lines"));
    const QString dateText
        = BusyRecord::text(voucher, {"transaction_date", "voucher_date", "Date"});
    const auto date = BusyDate::read(dateText);
    if (!date)
        return ImportOutcome::rejected(QStringLiteral("Unreadable date \"%1\"").arg(dateText));
    // The key holds the day in ISO form: 05/04/2024 and 2024-04-05 both give 2024-04-05, so a
    // voucher is recognised whichever way its date was written.
    const QString day = date->toString(Qt::ISODate);
    try {
        // Stands inside the try so that a look-up that throws also ends as a failed outcome.
        if (run.keys().contains(kind.code, busyNumber, day))
            return ImportOutcome::present(QStringLiteral("Already imported"));
        RowList lines;
        for (const QVariant &entry : entries) {
            const Row e = entry.toMap();
            // The kind's short narration steps in only when the entry lacks the key; an empty
            // short_narration is kept as it is.
            lines.append(lineOf(e.value(QStringLiteral("account")).toString(),
                RowValues::money(e.value(QStringLiteral("debit_amount"))),
                RowValues::money(e.value(QStringLiteral("credit_amount"))),
                e.value(QStringLiteral("short_narration"), kind.shortNarration).toString()));
        }
        // Without entries the voucher gets two balancing lines for the full amount: a receipt of
        // 500 that names no accounts debits Cash 500 and credits Customer 500.
        if (lines.isEmpty()) {
            const QString debit = BusyRecord::text(voucher, {"debit_account"});
            const QString credit = BusyRecord::text(voucher, {"credit_account"});
            lines.append(lineOf(
                debit.isEmpty() ? kind.debitAccount : debit, amount, Money(), kind.shortNarration));
            lines.append(lineOf(credit.isEmpty() ? kind.creditAccount : credit, Money(), amount,
                kind.shortNarration));
        }
        QString narration = kind.narration;
        // Tested by presence, not content, so an empty narration on a journal also replaces the
        // standard text.
        if (kind.code == QLatin1String("JOURNAL") && voucher.contains(QStringLiteral("narration")))
            narration = voucher.value(QStringLiteral("narration")).toString();
        // Voucher and key belong in one unit: a voucher kept without its key would not be
        // recognised by the next run, and a key kept without its voucher would block that voucher
        // from being imported.
        run.atomically([&] {
            kind.post(lines, narration, QDateTime(*date, QTime(0, 0)), number, amount.toDouble(),
                amount.toDouble());
            run.keys().record(kind.code, busyNumber, day);
        });
        // Label and number are copied so that the callback does not lean on locals of save; the
        // run is held by reference and has to exist when it is called.
        run.whenKept([&run, label = kind.label, number] {
            ZamkoLogger::logCreate(label, number, QStringLiteral("BusyImport"), run.organization());
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error saving %1 %2: %3").arg(kind.label, number, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

ImportOutcome BusyCashVoucherImport::saveReceiptVoucher(const Row &voucher, BusyImportRun &run)
{
    static const Kind kind {QStringLiteral("RECEIPT"), QStringLiteral("Receipt Voucher"),
        QStringLiteral("Receipt Entry"), QStringLiteral("Receipt Entry - Imported from Busy"),
        QStringLiteral("Cash"), QStringLiteral("Customer"), false,
        &TransactionService::createReceipt};
    return save(kind, voucher, run);
}

ImportOutcome BusyCashVoucherImport::savePaymentVoucher(const Row &voucher, BusyImportRun &run)
{
    static const Kind kind {QStringLiteral("PAYMENT"), QStringLiteral("Payment Voucher"),
        QStringLiteral("Payment Entry"), QStringLiteral("Payment Entry - Imported from Busy"),
        QStringLiteral("Expense"), QStringLiteral("Cash"), false,
        &TransactionService::createPayment};
    return save(kind, voucher, run);
}

ImportOutcome BusyCashVoucherImport::saveJournalToDatabase(const Row &voucher, BusyImportRun &run)
{
    // No account pair could stand in for a journal's lines, hence the empty accounts and
    // needsLines set to true.
    static const Kind kind {QStringLiteral("JOURNAL"), QStringLiteral("Journal Voucher"),
        QStringLiteral("Journal Entry"), QStringLiteral("Journal Entry - Imported from Busy"),
        QString(), QString(), true, &TransactionService::createJournal};
    return save(kind, voucher, run);
}

ImportOutcome BusyCashVoucherImport::saveContraToDatabase(const Row &voucher, BusyImportRun &run)
{
    // The contra operation moves both balances itself, as the other three do.
    static const Kind kind {QStringLiteral("CONTRA"), QStringLiteral("Contra Voucher"),
        QStringLiteral("Contra Entry"), QStringLiteral("Contra Entry - Imported from Busy"),
        QStringLiteral("Cash"), QStringLiteral("Bank"), false, &TransactionService::createContra};
    return save(kind, voucher, run);
}

ImportOutcome BusyCashVoucherImport::saveVoucher(const Row &voucher, BusyImportRun &run)
{
    // Brings the spellings to one form: "Credit Note" becomes CREDIT_NOTE, matches no branch and
    // is named that way in the rejection.
    const QString type = BusyRecord::text(voucher, {"voucher_type", "type"})
                             .toUpper()
                             .replace(QLatin1Char(' '), QLatin1Char('_'));
    if (type == QLatin1String("RECEIPT"))
        return saveReceiptVoucher(voucher, run);
    if (type == QLatin1String("PAYMENT"))
        return savePaymentVoucher(voucher, run);
    // A record without a type is taken for a journal, so it still needs entries to get through
    // save.
    if (type == QLatin1String("JOURNAL") || type.isEmpty())
        return saveJournalToDatabase(voucher, run);
    if (type == QLatin1String("CONTRA"))
        return saveContraToDatabase(voucher, run);
    return ImportOutcome::rejected(QStringLiteral("%1 vouchers are not imported").arg(type));
}

} // namespace torvane
