/*
 * Turns one database row into a cheque book, with defaults for required columns that yield no
 * value, so a sparse row still gives a usable object.
 */
#include "cheque_book_model.h"

#include "models/model_fields.h"

namespace torvane {

ChequeBookModel ChequeBookModel::fromMap(const Row &row)
{
    using F = ModelFields;
    ChequeBookModel book;
    // Stays empty when the row yields no id, unlike bankAccountId, which becomes 0.
    book.id = F::integer(row, {"id"});
    book.bookNumber = F::asText(row, {"book_number"}).value_or(QString());
    book.bankAccountId = F::integer(row, {"bank_account_id"}).value_or(0);
    // Read as text because a number would lose its leading zeros: "000123" would become 123.
    book.startChequeNumber = F::asText(row, {"start_cheque_number"}).value_or(QString());
    book.endChequeNumber = F::asText(row, {"end_cheque_number"}).value_or(QString());
    book.totalCheques = static_cast<int>(F::integer(row, {"total_cheques"}).value_or(0));
    book.usedCheques = static_cast<int>(F::integer(row, {"used_cheques"}).value_or(0));
    book.remainingCheques = static_cast<int>(F::integer(row, {"remaining_cheques"}).value_or(0));
    book.status = F::text(row, {"status"}, QStringLiteral("ACTIVE"));
    // Without a value this becomes an invalid QDateTime, so test isValid() before using it.
    book.issuedDate
        = F::dateTimeLenient(row.value(QStringLiteral("issued_date"))).value_or(QDateTime());
    book.exhaustedDate = F::optionalDateTime(row, "exhausted_date");
    book.remarks = F::asText(row, {"remarks"});
    book.createdAt
        = F::dateTimeLenient(row.value(QStringLiteral("created_at"))).value_or(QDateTime());
    return book;
}

} // namespace torvane
