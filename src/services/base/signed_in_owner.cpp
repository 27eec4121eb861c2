/*
 * Turns the current user id into an owner filter: a caller gets the id from the throwing or the
 * empty-returning method, then starts its query with it.
 */
#include "signed_in_owner.h"

#include "cloud/client/supabase_service.h"
#include "ledger_error.h"

namespace torvane {

QString SignedInOwner::requireUserId()
{
    const auto id = SupabaseService::getCurrentUserId();
    if (!id)
        throw LedgerError(QStringLiteral("User not authenticated"));
    return *id;
}

QString SignedInOwner::userIdOrEmpty()
{
    return SupabaseService::getCurrentUserId().value_or(QString());
}

cloud::Query SignedInOwner::from(const QString &table, const QString &userId)
{
    // Calls chained on the result narrow it further, so an update or a removal started here stays
    // within rows whose `user_id` equals `userId`.
    return db().from(table).eq(QStringLiteral("user_id"), userId);
}

} // namespace torvane
