#pragma once

#include "row.h"
#include "row_values.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace torvane {

// A stored column and the keys a caller's map may carry its value under, in the order they are
// looked for. The callers' maps keep their own names; what each is stored as is said once, here.
struct ColumnKeys
{
    QString column;
    QStringList keys;

    // The key a service writes when it hands a caller's map on.
    const QString &key() const { return keys.first(); }
    // The value under the first of the keys the map holds a value for; `fallback` when it
    // holds none.
    QVariant valueIn(const Row &map, const QVariant &fallback = {}) const
    {
        return RowValues::first(map, keys, fallback);
    }
};

} // namespace torvane
