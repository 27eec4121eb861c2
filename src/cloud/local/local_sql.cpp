/*
 * Quotes identifiers and looks up columns for SQL text; columnIndex passes on the table's own
 * answer, while column turns a missing name into a CloudError, so its caller gets a real column or
 * an exception.
 */
#include "cloud/local/local_sql.h"

#include "cloud/client/cloud_error.h"

namespace torvane::cloud {

namespace {

[[noreturn]] void unknownColumn(const Table &table, const QString &column)
{
    throw CloudError(QStringLiteral("42703"),
        QStringLiteral("column %1.%2 does not exist").arg(table.name, column));
}

} // namespace

QString LocalSql::quoted(const QString &name)
{
    QString out;
    out.reserve(name.size() + 2);
    out += u'"';
    // A quote inside the name is doubled: a"b becomes "a""b".
    if (name.contains(u'"'))
        out += QString(name).replace(u'"', QStringLiteral("\"\""));
    else
        out += name;
    out += u'"';
    return out;
}

int LocalSql::columnIndex(const Table &table, const QString &name)
{
    return table.columnIndex(name);
}

const Column &LocalSql::column(const Table &table, const QString &name)
{
    const Column *c = table.column(name);
    if (!c)
        unknownColumn(table, name);
    return *c;
}

} // namespace torvane::cloud
