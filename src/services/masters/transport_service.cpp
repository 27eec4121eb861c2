/*
 * Reads and writes `transports` rows for the signed-in user. Loading turns each stored row into a
 * camelCase display map, while the writers take maps keyed by column name, so a display map cannot
 * be passed back to them as it is. Loading gives an empty list when nobody is signed in, whereas
 * the writers ask for the user id first and stop there without one.
 */
#include "transport_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "master_rows.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"

#include <stdexcept>

namespace torvane {

namespace {

// True for the number 1 held in an integer type. A boolean true, the text "1" and a floating-point
// 1.0 all give false.
bool isIntegerOne(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() == 1;
    default:
        return false;
    }
}

} // namespace

// A null account id becomes 0, so 0 means that no ledger account is linked. A row without a
// creation time shows the moment of this call, so mapping it again later can give a different
// `createdAt`.
Row TransportService::displayMap(const Row &row)
{
    const QVariant accountId = row.value("account_id");
    const QVariant createdAt = row.value("created_at");
    const QVariant enabled = row.value("bank_details_enabled");
    return Row {
        {"id", RowValues::text(row, "transport_id")},
        {"accountId", accountId.isNull() ? QVariant(qint64(0)) : accountId},
        {"name", RowValues::text(row, "transport_name")},
        {"ownerName", RowValues::text(row, "owner_name")},
        {"contact", RowValues::text(row, "contact")},
        {"address", RowValues::text(row, "address")},
        {"gstNumber", RowValues::text(row, "gst_number")},
        {"transportType", RowValues::text(row, "transport_type")},
        {"email", RowValues::text(row, "email")},
        {"groupAccount", RowValues::text(row, "group_name")},
        {"accountHolder", RowValues::text(row, "account_holder")},
        {"accountNumber", RowValues::text(row, "account_number")},
        {"ifscCode", RowValues::text(row, "ifsc_code")},
        {"branchName", RowValues::text(row, "branch_name")},
        {"branchAddress", RowValues::text(row, "branch_address")},
        {"bankDetailsEnabled", isIntegerOne(enabled)},
        {"createdAt", createdAt.isNull() ? DateFormat::isoLocalNow() : createdAt.toString()},
    };
}

RowList TransportService::loadTransports()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        return {};
    RowList maps;
    // The query does the sorting and the loop keeps its order.
    for (const Row &row :
        MasterRows::read(user->id, "transports", "transport_name", cloud::Order::Asc))
        maps.append(displayMap(row));
    return maps;
}

void TransportService::addTransport(const Row &transport)
{
    Row row = transport;
    // Replaces whatever `user_id` the caller put in the map.
    row.insert("user_id", SignedInOwner::requireUserId());
    // The key is the backend's to assign.
    row.remove("transport_id");
    db().from("transports").insert(row).execute();
}

void TransportService::updateTransport(const QString &transportId, const Row &changes)
{
    const QString owner = SignedInOwner::requireUserId();
    Row values = changes;
    // A change map may not move the row to another owner or key.
    values.remove("user_id");
    values.remove("transport_id");
    // A map holding just `user_id` and `transport_id` is empty by now, so no request is sent. The
    // sign-in check above has already run even then.
    if (values.isEmpty())
        return;
    SignedInOwner::from("transports", owner)
        .update(values)
        .eq("transport_id", transportId)
        .execute();
}

void TransportService::deleteTransport(const QString &transportId)
{
    const QString owner = SignedInOwner::requireUserId();
    // The owner scope and the id must both match, so an id belonging to another user removes
    // nothing.
    SignedInOwner::from("transports", owner).remove().eq("transport_id", transportId).execute();
}

} // namespace torvane
