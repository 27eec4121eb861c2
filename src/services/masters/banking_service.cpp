/*
 * Turns voucher entries into bank statement lines. It reads the owner's accounts into a hash by
 * name, then the vouchers with their entries nested inside, and keeps the entries whose account is
 * in the bank group. The helpers raise on a value of the wrong kind, and one such value empties
 * the whole result, so a statement is either complete or not shown.
 */
#include "banking_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/models/model_fields.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"

#include <QHash>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// A missing amount counts as 0, but text that is not a number, empty text included, raises with
// the column and the text so that the log names the cause.
double amountOf(const Row &entry, const QString &column)
{
    const QVariant value = entry.value(column);
    const QString text = value.isNull() ? QStringLiteral("0") : value.toString();
    bool ok = false;
    const double amount = text.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("%1 is not a number: %2").arg(column, text).toStdString());
    return amount;
}

// Keeps a missing text apart from an empty one, so the caller can choose the fallback; a value
// that is not a text raises.
std::optional<QString> optionalText(const Row &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return std::nullopt;
    if (!ModelFields::isText(value))
        throw std::invalid_argument(QStringLiteral("%1 is not a text").arg(column).toStdString());
    return value.toString();
}

// Unlike the helpers above, this one does not raise for a date it cannot read but falls back to
// `now`.
QDateTime timeOr(const QVariant &value, const QDateTime &now)
{
    return ModelFields::dateTimeLenient(value).value_or(now);
}

} // namespace

QList<BankStatementModel> BankingService::getBankStatements()
{
    const auto session = SupabaseService::getCurrentSession();
    if (!session || session->user.id.isEmpty()) {
        Console::failure(QStringLiteral("No authenticated user found"));
        return {};
    }
    const QString owner = session->user.id;
    using C = VoucherColumns;
    try {
        // One read of the owner's accounts instead of one look-up per entry.
        QHash<QString, Row> accounts;
        for (const Row &account : SignedInOwner::from("accounts", owner)
                                      .select("id, account_name, group_account")
                                      .execute())
            accounts.insert(account.value("account_name").toString(), account);

        const RowList headers
            = SignedInOwner::from(C::transactions, owner)
                  .select("*, transaction_entries(*)")
                  .order(C::transactionDate, cloud::Order::Desc, cloud::Nulls::Last)
                  .execute();
        // Taken once, so that all lines lacking a date get the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        QList<BankStatementModel> lines;
        for (const Row &header : headers) {
            const auto narration = optionalText(header, C::longNarration);
            const auto voucherNo = optionalText(header, C::voucherNo);
            for (const QVariant &item : header.value(C::transactionEntries).toList()) {
                const Row entry = item.toMap();
                const auto accountName = optionalText(entry, C::account);
                // Tested before the group is known, so an entry without an account fails the load
                // even if it has nothing to do with a bank.
                if (!accountName)
                    throw std::invalid_argument("entry without an account");
                const auto account = accounts.constFind(*accountName);
                // An account name not found among the owner's accounts is skipped like a non-bank
                // account, not treated as an error. The end test must come first, since the
                // iterator is dereferenced after it.
                if (account == accounts.constEnd()
                    || account->value("group_account").toString() != QLatin1String("Bank Accounts"))
                    continue;
                BankStatementModel line;
                line.debit = amountOf(entry, C::debitAmount);
                line.credit = amountOf(entry, C::creditAmount);
                const QVariant id = entry.value(C::id);
                if (!id.isNull()) {
                    if (!ModelFields::isInteger(id))
                        throw std::invalid_argument("entry id is not an integer");
                    line.id = id.toLongLong();
                }
                line.accountId = account->value("id").toLongLong();
                line.transactionDate = timeOr(header.value(C::transactionDate), now);
                // The entry's own narration wins, then the voucher's, then empty text. An empty
                // narration on the entry is still a value and hides the voucher's.
                line.description = optionalText(entry, C::shortNarration)
                                       .value_or(narration.value_or(QString()));
                line.reference = voucherNo.value_or(QString());
                line.createdAt = timeOr(header.value(C::createdAt), now);
                lines.append(line);
            }
        }
        return lines;
    } catch (const std::exception &error) {
        // The lines built so far are lost with the exception; the log is the only sign that tells
        // a failure from an account without movements.
        Console::failure(
            QStringLiteral("Error loading bank statements: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

} // namespace torvane
