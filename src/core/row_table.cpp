#include "row_table.h"

#include <QSet>

#include <algorithm>

namespace torvane {

namespace {

const QVariant kNull;

} // namespace

RowTable::RowTable(QStringList columns)
    : m_columns(std::move(columns))
{ }

RowTable RowTable::fromRows(const RowList &rows)
{
    QSet<QString> keys;
    for (const Row &row : rows)
        for (auto it = row.keyBegin(); it != row.keyEnd(); ++it)
            keys.insert(*it);
    QStringList columns(keys.begin(), keys.end());
    std::sort(columns.begin(), columns.end());
    RowTable table(columns);
    table.reserve(rows.size());
    for (const Row &row : rows) {
        QVariant *values = table.appendRow();
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            values[table.column(it.key())] = it.value();
    }
    return table;
}

int RowTable::column(const QString &name) const
{
    return int(m_columns.indexOf(name));
}

const QVariant &RowTable::at(qsizetype row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return kNull;
    return m_values[size_t(row * m_columns.size() + column)];
}

void RowTable::reserve(qsizetype rows)
{
    m_values.reserve(size_t(rows * m_columns.size()));
}

QVariant *RowTable::appendRow()
{
    m_values.resize(m_values.size() + size_t(m_columns.size()));
    ++m_rows;
    return m_values.data() + (m_rows - 1) * m_columns.size();
}

RowList RowTable::toRows() const
{
    RowList rows;
    rows.reserve(m_rows);
    for (const Record record : *this)
        rows.append(record.toRow());
    return rows;
}

QVariant RowTable::Record::value(const QString &column) const
{
    return m_table->at(m_row, m_table->column(column));
}

Row RowTable::Record::toRow() const
{
    Row row;
    for (int c = 0; c < m_table->columns().size(); ++c)
        row.insert(m_table->columns().at(c), at(c));
    return row;
}

} // namespace torvane
