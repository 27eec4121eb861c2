#include "master_rows.h"

#include "cloud/supabase_service.h"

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

QString MasterRows::requireOwner()
{
    const auto id = ownerId();
    if (!id)
        throw std::runtime_error("User not authenticated");
    return *id;
}

RowList MasterRows::read(
    const QString &owner, const QString &table, const QString &orderColumn, cloud::Order direction)
{
    auto query = db().from(table).select("*").eq("user_id", owner);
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
        return {};
    }
}

} // namespace torvane
