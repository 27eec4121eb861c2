/*
 * Gives the master tables their shared owner-scoped reads, updates and deletions. Callers get the
 * owner's id from ownerId or requireSignedIn and pass it on, and each query is then built through
 * SignedInOwner. Writes ask for the affected ids back to learn whether a row was hit, and refusals
 * are worded from the caller's noun and outcome.
 */
#include "master_rows.h"

#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

#include <exception>
#include <stdexcept>

namespace torvane {

std::optional<QString> MasterRows::ownerId()
{
    if (!SupabaseService::isAuthenticated())
        return std::nullopt;
    const auto id = SupabaseService::getCurrentUserId();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

QString MasterRows::requireSignedIn(const QString &outcome)
{
    // Only the user id is tested here, while ownerId also asks isAuthenticated first.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || userId->isEmpty())
        throw std::runtime_error(
            QStringLiteral("You are signed out, so %1.").arg(outcome).toStdString());
    return *userId;
}

void MasterRows::updateOwned(const QString &owner, const QString &table, const QString &id,
    const Row &values, const QString &noun, const QString &outcome)
{
    // Refused before any query is sent, so the message can tell a missing id from a row that has
    // gone.
    if (id.isEmpty())
        throw std::runtime_error(
            QStringLiteral("This %1 has no id, so %2.").arg(noun, outcome).toStdString());
    // An update that matches no row is not an error in itself; the ids returned by select are what
    // show that something was written.
    const RowList written
        = SignedInOwner::from(table, owner).update(values).eq("id", id).select("id").execute();
    if (written.isEmpty())
        throw std::runtime_error(
            QStringLiteral("This %1 no longer exists, so %2.").arg(noun, outcome).toStdString());
}

void MasterRows::removeOwned(
    const QString &owner, const QString &table, const QString &id, const QString &noun)
{
    if (id.isEmpty())
        throw std::runtime_error(
            QStringLiteral("This %1 has no id, so it was not deleted.").arg(noun).toStdString());
    const RowList removed
        = SignedInOwner::from(table, owner).remove().eq("id", id).select("id").execute();
    // An empty list means no row of this owner had the id, whether it was deleted earlier or
    // belongs to someone else.
    if (removed.isEmpty())
        throw std::runtime_error(QStringLiteral("This %1 no longer exists, so nothing was deleted.")
                                     .arg(noun)
                                     .toStdString());
}

bool MasterRows::namedByProducts(const QString &owner, const QString &column, const QString &name)
{
    // The comparison is made here, over the column of the owner's products, with both sides in
    // lower case: "Main Store" matches "MAIN STORE". Blanks around a name are not trimmed.
    const QString wanted = name.toLower();
    for (const Row &product : SignedInOwner::from("products", owner).select(column).execute()) {
        const QString named = product.value(column).toString();
        // Products with nothing in the column are skipped, so an empty name never counts as used.
        if (!named.isEmpty() && named.toLower() == wanted)
            return true;
    }
    return false;
}

bool MasterRows::removeUnlessInUse(
    const QString &name, const std::function<bool()> &inUse, const std::function<void()> &remove)
{
    // A guard that cannot be asked refuses the deletion rather than waving it through.
    bool used = true;
    try {
        used = inUse();
    } catch (const std::exception &error) {
        throw std::runtime_error(
            QStringLiteral("could not check whether \"%1\" is in use (%2), so it was not deleted")
                .arg(name, error.what())
                .toStdString());
    }
    if (used)
        return false;
    // Called outside the try block, so an error from the deletion reaches the caller as it is and
    // is not reported as a failed check.
    remove();
    return true;
}

RowList MasterRows::read(
    const QString &owner, const QString &table, const QString &orderColumn, cloud::Order direction)
{
    auto query = SignedInOwner::from(table, owner).select("*");
    if (!orderColumn.isEmpty())
        query.order(orderColumn, direction, cloud::Nulls::Last);
    return query.execute();
}

RowList MasterRows::readOrEmpty(
    const QString &table, const QString &orderColumn, cloud::Order direction)
{
    const auto owner = ownerId();
    if (!owner)
        return {};
    try {
        return read(*owner, table, orderColumn, direction);
    } catch (const std::exception &) {
        // The caller cannot tell this from an empty table; use read where the difference matters.
        return {};
    }
}

} // namespace torvane
