#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The signed-in owner's transporters. Every write is scoped to that owner: a row of another
// account is never written, changed or deleted, whatever id or `user_id` a caller hands in.
class TransportService
{
public:
    // Transport display maps, A to Z by name; empty when signed out; cloud errors reach the caller.
    static RowList loadTransports();
    // Inserts `transport` (column names as keys) owned by the signed-in user.
    static void addTransport(const Row &transport);
    // Changes the owner's row with this `transport_id`; an unknown id changes nothing.
    static void updateTransport(const QString &transportId, const Row &changes);
    static void deleteTransport(const QString &transportId);
    // The three writers throw "User not authenticated" when signed out; cloud errors reach the
    // caller.

    static Row displayMap(const Row &row);
};

} // namespace torvane
