#pragma once

#include <QList>
#include <QVariantMap>

namespace torvane {

// A cloud row, a result map or a display map: string keys to values.
using Row = QVariantMap;
using RowList = QList<QVariantMap>;

} // namespace torvane
