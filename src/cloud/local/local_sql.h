#pragma once

#include "cloud/local/local_values.h"
#include "cloud/local/schema.h"

#include <QString>

namespace torvane::cloud {

// The few rules on names and values the query runner's SQL is written with.
class LocalSql
{
public:
    // `name` as an SQL identifier, in double quotes.
    static QString quoted(const QString &name);
    static int columnIndex(const Table &table, const QString &name);
    // The column, or the hosted backend's "column … does not exist".
    static const Column &column(const Table &table, const QString &name);
};

} // namespace torvane::cloud
