/*
 * Answers whether an account is still named in the signed-in owner's books, and deletes it only
 * when it is not. Both procedures first take the owner's id from the session, then go through the
 * same check, so a deletion is refused on the same grounds the question reports. install registers
 * them with the backend under their procedure names.
 */
#include "cloud/local/local_account_use.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "core/account_name_normalizer.h"

namespace torvane::cloud {

namespace {

// Gives the id that every query below is limited to. Without a session it throws 42501 with status
// 401, so neither procedure touches the books for a caller who is not signed in.
QString signedIn(LocalBackend &backend, const char *procedure)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function %1").arg(QLatin1String(procedure)), {},
            {}, 401);
    return session->user.id;
}

// Whether `owner`'s books name the account called `name`: a voucher line by the account's id,
// or without an id by the name's normal form (the lines of the voucher numbered `except` left
// out), a sale or a purchase the same by its party, a cheque or a cheque book by the id.
bool inUse(LocalBackend &backend, const QString &owner, const QString &name, const SqlValue &except)
{
    const RowList account = backend.aggregate(
        "SELECT id FROM accounts WHERE user_id = ? AND account_name = ?", {owner, name});
    // With no such account the id is null, and a comparison with null is never true in SQL. The
    // lookups by id then find nothing, but those by the name's normal form can still report a use.
    const SqlValue id = account.isEmpty()
        ? SqlValue()
        : SqlValue(account.first().value(QStringLiteral("id")).toLongLong());
    // Rows without an account id hold only a written name, so both sides are compared in normal
    // form.
    const QString key = AccountNameNormalizer::normalize(name);
    const auto any = [&](const char *sql, const std::vector<SqlValue> &binds) {
        return !backend.aggregate(sql, binds).isEmpty();
    };
    // The lookups run in turn and stop at the first hit. `except` applies to the two on voucher
    // lines only; a sale, purchase, cheque or cheque book counts whatever number is given. When
    // `except` is null, voucher_no = NULL selects no voucher, NOT IN an empty set is true, and so
    // no line is left out.
    return any("SELECT 1 FROM transaction_entries WHERE user_id = ? AND account_id = ? AND "
               "transaction_id NOT IN (SELECT id FROM transactions WHERE user_id = ? AND "
               "voucher_no = ?) LIMIT 1",
               {owner, id, owner, except})
        || any("SELECT 1 FROM (SELECT DISTINCT account FROM transaction_entries WHERE user_id = "
               "? AND account_id IS NULL AND transaction_id NOT IN (SELECT id FROM transactions "
               "WHERE user_id = ? AND voucher_no = ?)) WHERE torvane_account_key(account) = ? "
               "LIMIT 1",
            {owner, owner, except, key})
        || any("SELECT 1 FROM sales WHERE user_id = ? AND (account_id = ? OR (account_id IS NULL "
               "AND torvane_account_key(account) = ?)) LIMIT 1",
            {owner, id, key})
        || any("SELECT 1 FROM purchases WHERE user_id = ? AND (party_account_id = ? OR "
               "(party_account_id IS NULL AND torvane_account_key(party) = ?)) LIMIT 1",
            {owner, id, key})
        || any(
            "SELECT 1 FROM cheques WHERE user_id = ? AND bank_account_id = ? LIMIT 1", {owner, id})
        || any("SELECT 1 FROM cheque_books WHERE user_id = ? AND bank_account_id = ? LIMIT 1",
            {owner, id});
}

// account_in_use(p_account_name, p_except_voucher_no).
QVariant accountInUse(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = signedIn(backend, "account_in_use");
    // A parameter that is absent and one that is null both arrive here as a null QVariant, and
    // both mean that no voucher is left out.
    const QVariant except = params.value(QStringLiteral("p_except_voucher_no"));
    return inUse(backend, owner, params.value(QStringLiteral("p_account_name")).toString(),
        except.isNull() ? SqlValue() : SqlValue(except.toString()));
}

// delete_account(p_account_name): false, and nothing deleted, while the account is in use.
QVariant deleteAccount(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = signedIn(backend, "delete_account");
    const QString name = params.value(QStringLiteral("p_account_name")).toString();
    // No voucher is excepted here, so a single line anywhere in the owner's books is enough to
    // keep the account.
    if (inUse(backend, owner, name, SqlValue()))
        return false;
    QueryDraft drop;
    drop.table = QStringLiteral("accounts");
    drop.action = QueryDraft::Action::Delete;
    // Owner and name are the same pair inUse looks the account up by, so an account of that name
    // in another owner's books is not the target.
    drop.filters = {FilterNode::leaf(QStringLiteral("user_id"), FilterOp::Eq, owner),
        FilterNode::leaf(QStringLiteral("account_name"), FilterOp::Eq, name)};
    backend.run(drop);
    // Also the answer when no account had that name and nothing refers to it: true says that
    // nothing stood in the way, not that a row was removed.
    return true;
}

} // namespace

void LocalAccountUse::install(LocalBackend &backend)
{
    // The handlers hold the backend by reference, so it must still exist whenever they are called.
    // This one is registered as reading because it runs nothing but SELECT statements.
    backend.registerProcedure(
        QStringLiteral("account_in_use"),
        [&backend](const QVariantMap &params) { return accountInUse(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(QStringLiteral("delete_account"),
        [&backend](const QVariantMap &params) { return deleteAccount(backend, params); });
}

} // namespace torvane::cloud
