#include "table_record.h"

namespace torvane {

TableRecord::TableRecord(std::shared_ptr<const RowTable> table, qsizetype row)
    : m_table(std::move(table))
    , m_row(row)
{
    // Registered before the first record can be put in a variant and asked for its map.
    static const bool registered
        = QMetaType::registerConverter<TableRecord, QVariantMap>(&TableRecord::toRow);
    Q_UNUSED(registered);
}

Row TableRecord::toRow() const
{
    return m_table ? (*m_table)[m_row].toRow() : Row();
}

} // namespace torvane
