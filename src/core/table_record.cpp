/*
 * Reads one row through a shared table and an index, building a map of it only when a caller
 * converts the record.
 */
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

QVariant TableRecord::valueOf(const QVariant &row, const QString &key)
{
    // The record case asks the table for the one column, without building a map; a default-made
    // record has no table and gives an invalid QVariant.
    if (row.metaType() == QMetaType::fromType<TableRecord>()) {
        const auto &record = *static_cast<const TableRecord *>(row.constData());
        const RowTable *table = record.table();
        return table ? table->value(record.row(), table->column(key)) : QVariant();
    }
    if (row.typeId() == QMetaType::QVariantMap)
        return static_cast<const QVariantMap *>(row.constData())->value(key);
    return row.toMap().value(key);
}

Row TableRecord::toRow() const
{
    return m_table ? (*m_table)[m_row].toRow() : Row();
}

} // namespace torvane
