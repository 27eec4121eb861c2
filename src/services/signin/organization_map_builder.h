#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// Turns one organizations_metadata row and its owner_profiles rows into the organization map
// every working screen receives (keys in OrganizationMap): id and dataPath (the kbz_id), name,
// address, phone, e-mail, GSTIN and state, the owners, the signed-in account, and the same
// particulars under the names the printed documents read. The map never carries a password: the
// gate asks the services to check digits against the stored hashes.
//
//   const Row organization = OrganizationMapBuilder::convert(metadataRow);
class OrganizationMapBuilder
{
public:
    // `owners` may hold rows of other accounts; only those of `userId` become owner entries.
    static Row build(const Row &row, const QString &userId, const std::optional<QString> &email,
        const RowList &owners);
    // The row's `kbz_id`, else its `id`; null when both are.
    static QVariant organizationId(const Row &row);
    // The row's `state`, else the state its GSTIN was issued in, else empty.
    static QString state(const Row &row);
    // Reads the signed-in account's owners of the row and builds the map; a failing owner read
    // leaves the organization without owners.
    static Row convert(const Row &row);
};

} // namespace torvane
