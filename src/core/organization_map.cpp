/*
 * Looks up one organization field under its current key and then under a table of older spellings,
 * taking the first that holds something. Readers go through value(): text() turns its result into
 * a string, and canonical() runs it for each key in the table to fill the current keys of a copy.
 */
#include "core/organization_map.h"

#include <QHash>
#include <QStringList>

namespace torvane {

namespace {

const QHash<QString, QStringList> &spellings()
{
    static const QHash<QString, QStringList> table {
        {OrganizationMap::kId, {"kbz_id", "kbzId", "companyId"}},
        {OrganizationMap::kName, {"companyName", "company_name", "name"}},
        {OrganizationMap::kState,
            {"companyState", "company_state", "organizationState", "organization_state"}},
        {OrganizationMap::kPhone, {"phone", "mobile"}},
        {OrganizationMap::kEmail, {"email"}},
        {OrganizationMap::kGstin, {"gst_number", "gstin", "gstNumber"}},
        {OrganizationMap::kPan, {"pan_number", "pan"}},
        {OrganizationMap::kDataPath, {"path"}},
    };
    return table;
}

bool holds(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    // Only a string is tested for emptiness, so a number 0 or a false counts as held and ends the
    // search.
    return value.typeId() != QMetaType::QString || !value.toString().isEmpty();
}

} // namespace

QStringList OrganizationMap::otherSpellings(const QString &key)
{
    return spellings().value(key);
}

QVariant OrganizationMap::value(const Row &map, const QString &key)
{
    const QVariant own = map.value(key);
    if (holds(own))
        return own;
    for (const QString &other : otherSpellings(key)) {
        const QVariant found = map.value(other);
        if (holds(found))
            return found;
    }
    return {};
}

QString OrganizationMap::text(const Row &map, const QString &key)
{
    return value(map, key).toString();
}

Row OrganizationMap::canonical(const Row &map)
{
    Row out = map;
    for (auto it = spellings().cbegin(); it != spellings().cend(); ++it) {
        const QVariant found = value(map, it.key());
        // When no spelling holds a value nothing is inserted, so an empty text already under the
        // key stays as it was.
        if (found.isValid())
            out.insert(it.key(), found);
    }
    return out;
}

} // namespace torvane
