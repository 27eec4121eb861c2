#pragma once

#include "cloud/client/supabase_service.h"

namespace torvane::test {

// Inserts one row and gives back the id the store made for it.
inline qint64 insertId(const char *table, const Row &row)
{
    return db().from(table).insert(row).select().single().value("id").toLongLong();
}

} // namespace torvane::test
