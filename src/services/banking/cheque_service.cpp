/*
 * Stores cheque books and cheques and keeps a voucher in step with the cheque it belongs to.
 * Issuing, updating and deleting each run as one unit: check tests the cheque and fills in what
 * follows from its type, the row is written, and the voucher is posted or removed through
 * TransactionService. check therefore has to come before chequeColumns, which copies the cheque's
 * fields into a row. Refusals are thrown as LedgerError, which ends the operation at the first
 * failed test.
 */
#include "cheque_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/transaction_service.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace torvane {

using cloud::Order;

namespace {

// A cheque number as a whole number; nothing for an empty text or anything but digits.
std::optional<qint64> wholeNumber(const QString &text)
{
    // Eighteen digits is the longest length whose every number fits a qint64, whose maximum has
    // nineteen, so the conversion below cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// An absent id becomes an empty QVariant, so that it is not mistaken for the id 0.
QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The columns that inserting and updating share. The owner and the creation time are left out:
// issueCheque adds them, and an update leaves them as stored.
Row chequeColumns(const ChequeModel &cheque)
{
    return {
        {QStringLiteral("cheque_number"), cheque.chequeNumber},
        {QStringLiteral("bank_account_id"), cheque.bankAccountId},
        {QStringLiteral("cheque_book_id"), optionalValue(cheque.chequeBookId)},
        {QStringLiteral("payee_name"), cheque.payeeName},
        {QStringLiteral("amount"), cheque.amount},
        {QStringLiteral("cheque_date"), DateFormat::isoLocal(cheque.chequeDate)},
        {QStringLiteral("status"), cheque.status},
        {QStringLiteral("type"), cheque.type},
        {QStringLiteral("remarks"), cheque.remarks.value_or(QString())},
    };
}

std::optional<ChequeBookModel> bookOf(qint64 bookId, const QString &userId)
{
    const auto row = SignedInOwner::from(QStringLiteral("cheque_books"), userId)
                         .select(QStringLiteral("*"))
                         .eq(QStringLiteral("id"), bookId)
                         .maybeSingle();
    if (!row)
        return std::nullopt;
    return ChequeBookModel::fromMap(*row);
}

// Reads the cheque as it stands in the store. Updating and deleting need this copy because the
// cheque handed in may already carry an edited number or payee.
std::optional<ChequeModel> storedCheque(qint64 chequeId, const QString &userId)
{
    const auto row = SignedInOwner::from(QStringLiteral("cheques"), userId)
                         .select(QStringLiteral("*"))
                         .eq(QStringLiteral("id"), chequeId)
                         .maybeSingle();
    if (!row)
        return std::nullopt;
    return ChequeModel::fromMap(*row);
}

bool bankAccountExists(qint64 accountId, const QString &userId)
{
    return SignedInOwner::from(QStringLiteral("accounts"), userId)
        .select(QStringLiteral("id"))
        .eq(QStringLiteral("id"), accountId)
        .maybeSingle()
        .has_value();
}

// The numbers the book's cheques hold, leaving out the cheque `exceptId`.
QList<qint64> numbersInBook(qint64 bookId, const QString &userId, std::optional<qint64> exceptId)
{
    const RowList rows = SignedInOwner::from(QStringLiteral("cheques"), userId)
                             .select(QStringLiteral("id, cheque_number"))
                             .eq(QStringLiteral("cheque_book_id"), bookId)
                             .execute();
    QList<qint64> numbers;
    for (const Row &row : rows) {
        // Without this an edited cheque that keeps its number would collide with itself.
        if (exceptId && row.value(QStringLiteral("id")).toLongLong() == *exceptId)
            continue;
        // A stored number that is not all digits is passed over and so occupies no place in the
        // book.
        if (const auto number = wholeNumber(row.value(QStringLiteral("cheque_number")).toString()))
            numbers.append(*number);
    }
    // unique drops only neighbouring duplicates, so the sort must come first. Cheques stored as
    // "105" and "000105" both read as 105 and leave one number.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Does not return, so callers may dereference an optional right after refusing its empty case.
void refuse(const QString &text)
{
    throw LedgerError(text);
}

} // namespace

QList<ChequeBookModel> ChequeService::getChequeBooks()
{
    const QString userId = SignedInOwner::requireUserId();
    // The usage counts arrive for the books together, in one call, and are joined to them by id
    // below.
    QHash<qint64, int> used;
    const QVariantList usage = db().rpc(QStringLiteral("cheque_book_usage"), {}).toList();
    for (const QVariant &item : usage) {
        const Row row = item.toMap();
        used.insert(row.value(QStringLiteral("cheque_book_id")).toLongLong(),
            row.value(QStringLiteral("used")).toInt());
    }
    QList<ChequeBookModel> books;
    const RowList rows = SignedInOwner::from(QStringLiteral("cheque_books"), userId)
                             .select(QStringLiteral("*"))
                             .order(QStringLiteral("id"), Order::Asc)
                             .execute();
    for (const Row &row : rows) {
        ChequeBookModel book = ChequeBookModel::fromMap(row);
        // A book missing from the usage counts gets 0, the hash's default. A book of 50 with 49
        // used has 1 remaining and is ACTIVE; with 50 used it has 0 and is EXHAUSTED. The status
        // set here replaces whatever fromMap read.
        book.usedCheques = book.id ? used.value(*book.id) : 0;
        book.remainingCheques = book.totalCheques - book.usedCheques;
        book.status
            = book.remainingCheques > 0 ? QStringLiteral("ACTIVE") : QStringLiteral("EXHAUSTED");
        books.append(book);
    }
    return books;
}

QList<ChequeModel> ChequeService::getCheques()
{
    const QString userId = SignedInOwner::requireUserId();
    QList<ChequeModel> cheques;
    const RowList rows = SignedInOwner::from(QStringLiteral("cheques"), userId)
                             .select(QStringLiteral("*"))
                             .order(QStringLiteral("id"), Order::Desc)
                             .execute();
    for (const Row &row : rows)
        cheques.append(ChequeModel::fromMap(row));
    return cheques;
}

std::optional<int> ChequeService::totalCheques(const QString &start, const QString &end)
{
    const auto first = wholeNumber(start);
    const auto last = wholeNumber(end);
    if (!first || !last)
        return std::nullopt;
    // 101 to 150 gives 50, while 101 to 101 gives 0, so a range of one number counts as no
    // cheques. Both ends are below 10^18 and not negative, so the subtraction stays within qint64;
    // the cap keeps a wide range from overflowing the int.
    return *last > *first ? static_cast<int>(std::min<qint64>(*last - *first + 1, INT_MAX)) : 0;
}

ChequeBookModel ChequeService::addChequeBook(const ChequeBookDraft &draft)
{
    const QString userId = SignedInOwner::requireUserId();
    // The account is looked up as well as required, so an id that finds no account gets the same
    // message as a missing one.
    if (!draft.bankAccountId || !bankAccountExists(*draft.bankAccountId, userId))
        refuse(QStringLiteral("Please select a bank account"));
    const auto total = totalCheques(draft.startChequeNumber, draft.endChequeNumber);
    // Must precede the test of the count: here the text did not read as a number, there the
    // numbers read but span no cheques.
    if (!total)
        refuse(QStringLiteral("Please enter a valid number"));
    if (*total <= 0)
        refuse(QStringLiteral("The end number must be greater than the start number"));
    // The user id is written as a column here, since this insert does not go through
    // SignedInOwner::from.
    const Row row = db().from(QStringLiteral("cheque_books"))
                        .insert(Row {
                            {QStringLiteral("user_id"), userId},
                            {QStringLiteral("book_number"), draft.bookNumber},
                            {QStringLiteral("bank_account_id"), *draft.bankAccountId},
                            {QStringLiteral("start_cheque_number"), draft.startChequeNumber},
                            {QStringLiteral("end_cheque_number"), draft.endChequeNumber},
                            {QStringLiteral("total_cheques"), *total},
                            {QStringLiteral("issued_date"), DateFormat::isoLocal(draft.issuedDate)},
                            {QStringLiteral("remarks"), draft.remarks},
                            {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
                        })
                        .select(QStringLiteral("*"))
                        .single();
    // A new book has no cheques yet, so its remaining count is the total and the usage call is not
    // needed.
    ChequeBookModel book = ChequeBookModel::fromMap(row);
    book.remainingCheques = book.totalCheques;
    return book;
}

// Takes in the whole book, unlike check, which leaves out the cheque being edited.
QList<qint64> ChequeService::usedNumbers(qint64 chequeBookId)
{
    return numbersInBook(chequeBookId, SignedInOwner::requireUserId(), std::nullopt);
}

QList<qint64> ChequeService::bookNumbers(const ChequeBookModel &book)
{
    const auto first = wholeNumber(book.startChequeNumber);
    const auto last = wholeNumber(book.endChequeNumber);
    QList<qint64> numbers;
    // Ends more than 100000 apart give an empty list, which bounds the memory used: 1 to 100001 is
    // still listed, 1 to 100002 is not. For such a book check finds no number in range and refuses
    // the cheque.
    if (!first || !last || *last - *first > 100000)
        return numbers;
    // An end below the start gives an empty list, as the loop does not run.
    for (qint64 n = *first; n <= *last; ++n)
        numbers.append(n);
    return numbers;
}

// Throws on the first failed test, so the order of the tests decides which message the user sees.
// It also changes the cheque: an incoming one loses its book, an outgoing one takes its book's
// bank account.
void ChequeService::check(ChequeModel &cheque, const QString &userId)
{
    if (cheque.payeeName.trimmed().isEmpty())
        refuse(QStringLiteral("Please select or enter payee name"));
    if (!(cheque.amount > 0))
        refuse(QStringLiteral("Please enter a valid amount"));
    if (!cheque.chequeDate.isValid())
        refuse(QStringLiteral("Please select a cheque date"));
    // Returns before the book and number tests, so an incoming cheque's number is not compared
    // with others. Clearing the book id keeps that number from counting as used in a book left
    // over from an earlier choice.
    if (cheque.type == QLatin1String("INCOMING")) {
        // A received cheque comes from no book of ours; it is posted on the bank chosen.
        cheque.chequeBookId.reset();
        if (cheque.bankAccountId == 0 || !bankAccountExists(cheque.bankAccountId, userId))
            refuse(QStringLiteral("Please select a bank account"));
        return;
    }
    // The types are compared exactly, so an empty or lower-case type ends here too.
    if (cheque.type != QLatin1String("OUTGOING"))
        refuse(QStringLiteral("Unknown cheque type \"%1\": it must be OUTGOING or INCOMING")
                   .arg(cheque.type));
    // Without a book id no query is made; an id that finds no book ends in the same refusal.
    const auto book = cheque.chequeBookId ? bookOf(*cheque.chequeBookId, userId) : std::nullopt;
    if (!book)
        refuse(QStringLiteral("Please select a cheque book"));
    const auto number = wholeNumber(cheque.chequeNumber);
    if (!number)
        refuse(QStringLiteral("Please select a cheque number"));
    // Compared as numbers and not as text: in a book from "000101" to "000150", both "105" and
    // "000105" are found.
    const QList<qint64> range = bookNumbers(*book);
    if (!range.contains(*number))
        refuse(QStringLiteral("Cheque #%1 is not in this book").arg(*number));
    // Passing the cheque's own id lets an edit keep its number. For a cheque without an id nothing
    // is left out.
    if (numbersInBook(*book->id, userId, cheque.id).contains(*number))
        refuse(QStringLiteral("This cheque is already used"));
    // The book decides the account, whatever the caller sent, so the stored row and the voucher
    // both follow the book.
    cheque.bankAccountId = book->bankAccountId;
}

// Works on its own copy and returns it with the new id, the creation time and whatever check
// filled in.
ChequeModel ChequeService::issueCheque(ChequeModel cheque)
{
    const QString userId = SignedInOwner::requireUserId();
    db().atomically([&] {
        // Runs inside the unit so that the test for a used number and the insert that takes the
        // number belong together.
        check(cheque, userId);
        // Taken once, so the returned cheque and the stored row carry the same moment.
        cheque.createdAt = QDateTime::currentDateTime();
        Row row = chequeColumns(cheque);
        row.insert(QStringLiteral("user_id"), userId);
        row.insert(QStringLiteral("created_at"), DateFormat::isoLocal(cheque.createdAt));
        const Row stored = db().from(QStringLiteral("cheques"))
                               .insert(row)
                               .select(QStringLiteral("id"))
                               .single();
        // The id has to be set before the voucher is posted, because the voucher is linked to its
        // cheque by that id.
        cheque.id = stored.value(QStringLiteral("id")).toLongLong();
        TransactionService::createChequeTransaction(cheque);
    });
    return cheque;
}

ChequeModel ChequeService::updateCheque(ChequeModel cheque)
{
    const QString userId = SignedInOwner::requireUserId();
    if (!cheque.id)
        refuse(QStringLiteral("This cheque has not been saved yet"));
    db().atomically([&] {
        // Read before the update below overwrites the row: finding an older voucher may need the
        // previous number and payee.
        const auto old = storedCheque(*cheque.id, userId);
        if (!old)
            refuse(QStringLiteral("This cheque no longer exists"));
        check(cheque, userId);
        SignedInOwner::from(QStringLiteral("cheques"), userId)
            .update(chequeColumns(cheque))
            .eq(QStringLiteral("id"), *cheque.id)
            .execute();
        // The old voucher must go before the new one is posted. Both carry the same cheque id, so
        // in the reverse order the lookup would find the new voucher as well and delete it.
        removeVoucherOf(*old, userId);
        TransactionService::createChequeTransaction(cheque);
    });
    return cheque;
}

// A cheque that was not saved, or is no longer stored, is passed over quietly, where updateCheque
// refuses.
void ChequeService::deleteCheque(const ChequeModel &cheque)
{
    const QString userId = SignedInOwner::requireUserId();
    if (!cheque.id)
        return;
    db().atomically([&] {
        const auto stored = storedCheque(*cheque.id, userId);
        if (!stored)
            return;
        // Uses the stored copy and not the argument, whose number and payee may differ from those
        // the voucher was written with.
        removeVoucherOf(*stored, userId);
        SignedInOwner::from(QStringLiteral("cheques"), userId)
            .remove()
            .eq(QStringLiteral("id"), *cheque.id)
            .execute();
    });
}

// The cheque must have an id, as it is dereferenced without a test; both callers pass one read
// from the store.
void ChequeService::removeVoucherOf(const ChequeModel &cheque, const QString &userId)
{
    const RowList linked = SignedInOwner::from(VoucherColumns::transactions, userId)
                               .select(VoucherColumns::id)
                               .eq(VoucherColumns::chequeId, *cheque.id)
                               .execute();
    // Deletes each voucher linked to the cheque, should there be several. The search by number and
    // payee runs only when no link was found, so it cannot reach another cheque's voucher once a
    // link exists.
    for (const Row &voucher : linked)
        TransactionService::deleteChequeTransaction(voucher.value(VoucherColumns::id).toString());
    // Cheques written before vouchers carried the link are found the old way.
    if (linked.isEmpty())
        TransactionService::deleteChequeTransactionByCheque(cheque.chequeNumber, cheque.payeeName);
}

} // namespace torvane
