#pragma once

#include "row.h"
#include "row_table.h"

#include <QMetaType>

#include <memory>

namespace torvane {

// One row of a read table held as a single value: a display row carries the row it was made
// from without a map of its own. Where a map is asked for (QVariant::toMap), it converts to
// the row map the read would have given. A read table keeps the rows of a child list so, as
// records of one table of all the children.
//
//   const QVariant details = QVariant::fromValue(TableRecord(table, 3));
//   const Row row = details.toMap();
class TableRecord
{
public:
    TableRecord() = default;
    TableRecord(std::shared_ptr<const RowTable> table, qsizetype row);

    // A value of a row held as a map or as a record, as the row's map gives it.
    static QVariant valueOf(const QVariant &row, const QString &key);

    const RowTable *table() const { return m_table.get(); }
    const std::shared_ptr<const RowTable> &sharedTable() const { return m_table; }
    qsizetype row() const { return m_row; }
    Row toRow() const;
    bool operator==(const TableRecord &other) const
    {
        return m_table == other.m_table && m_row == other.m_row;
    }

private:
    std::shared_ptr<const RowTable> m_table;
    qsizetype m_row = 0;
};

} // namespace torvane

Q_DECLARE_METATYPE(torvane::TableRecord)
