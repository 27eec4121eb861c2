#pragma once

#include "core/cheque_book_model.h"
#include "core/cheque_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// What the cheque book form hands over; the numbers as typed.
struct ChequeBookDraft
{
    QString bookNumber;
    std::optional<qint64> bankAccountId;
    QString startChequeNumber;
    QString endChequeNumber;
    QDateTime issuedDate;
    QString remarks;
};

// The signed-in user's cheque books and cheques. Every write of a cheque is one unit with its
// CHEQUE voucher, linked to it by `transactions.cheque_id`. Failures raise LedgerError with the
// text the screen shows. Cheque numbers are compared as whole numbers ("000105" is 105).
class ChequeService
{
public:
    // Books in stored order, with used, remaining and status counted from the cheques.
    static QList<ChequeBookModel> getChequeBooks();
    static QList<ChequeModel> getCheques();

    // The cheque count of a range: end − start + 1 when end is above start, else 0; nothing
    // when either is not a whole number of digits.
    static std::optional<int> totalCheques(const QString &start, const QString &end);
    // Refuses "Please select a bank account", "Please enter a valid number" and a range of no
    // cheques; the numbers are stored as typed.
    static ChequeBookModel addChequeBook(const ChequeBookDraft &draft);

    // The numbers of the book's cheques, ascending, each once.
    static QList<qint64> usedNumbers(qint64 chequeBookId);
    // Every number of the book's range, ascending; empty when the range does not read.
    static QList<qint64> bookNumbers(const ChequeBookModel &book);

    // Inserts the cheque and posts its voucher. An OUTGOING cheque needs a book and a number of
    // that book no other cheque uses; an INCOMING one a bank account and no book.
    static ChequeModel issueCheque(ChequeModel cheque);
    // Rewrites the cheque with `cheque.id` and replaces its own voucher.
    static ChequeModel updateCheque(ChequeModel cheque);
    // Deletes the cheque and its voucher.
    static void deleteCheque(const ChequeModel &cheque);

private:
    static void check(ChequeModel &cheque, const QString &userId);
    static void removeVoucherOf(const ChequeModel &cheque, const QString &userId);
};

} // namespace torvane
