#pragma once

#include "row.h"

#include <QStringList>
#include <QVariant>

#include <iterator>
#include <memory>
#include <vector>

namespace torvane {

// Rows of one result that share their column names: the names once, then each row's values in
// their order. A result of many rows holds no map per row, and a value read by its column's
// position costs no search:
//   const int balance = table.column("balance");
//   for (qsizetype r = 0; r < table.size(); ++r) use(table.at(r, balance));
// A column a row does not have reads as null. The parent objects of a to-one embed may be kept as a
// table of their own, a row for each row of this one (see parents), so they too need no map per
// row.
class RowTable
{
public:
    // One row of a table, read by column name like a row map.
    class Record
    {
    public:
        Record(const RowTable &table, qsizetype row)
            : m_table(&table)
            , m_row(row)
        { }
        QVariant value(const QString &column) const;
        const QVariant &at(int column) const { return m_table->at(m_row, column); }
        Row toRow() const;

    private:
        const RowTable *m_table;
        qsizetype m_row;
    };

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Record;

        Iterator(const RowTable &table, qsizetype row)
            : m_table(&table)
            , m_row(row)
        { }
        Record operator*() const { return {*m_table, m_row}; }
        Iterator &operator++()
        {
            ++m_row;
            return *this;
        }
        bool operator==(const Iterator &other) const { return m_row == other.m_row; }

    private:
        const RowTable *m_table;
        qsizetype m_row;
    };

    RowTable() = default;
    explicit RowTable(QStringList columns);
    // A table whose first `shared` columns each group of rows shares, as the lines of a voucher
    // share its number and party: a group's values are kept once, not in each of its rows.
    RowTable(QStringList columns, int shared);
    // The same, the last `alike` shared columns holding values a run of groups has in common
    // (texts most vouchers leave empty): they are kept once for the run, see appendAlike.
    RowTable(QStringList columns, int shared, int alike);
    // The union of the rows' keys, in key order.
    static RowTable fromRows(const RowList &rows);

    const QStringList &columns() const { return m_columns; }
    // The positions of the columns in the order of their names, as a row map keeps its keys.
    const std::vector<int> &keyOrder() const { return m_keyOrder; }
    // The position of a column; -1 when the table has none of that name.
    int column(const QString &name) const;
    qsizetype size() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }

    // The value by the column's position; for a column of kept parents, see parents.
    const QVariant &at(qsizetype row, int column) const;
    // The value as a row map holds it: a kept parent as its map, null where there is none; a
    // child list of records (TableRecord) as a list of their maps.
    QVariant value(qsizetype row, int column) const;
    Record operator[](qsizetype row) const { return {*this, row}; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_rows}; }

    void reserve(qsizetype rows);
    // Adds a row of nulls and answers its first value; the others follow in column order. In a
    // table with shared columns, the first is the column after them, and the row belongs to the
    // last group added. The pointer holds until the next row is added.
    QVariant *appendRow();
    // Starts a group of rows with nulls in the shared columns and answers the first of them.
    // The pointer holds until the next group is added. With alike columns, it answers only those
    // before them; the group reads the alike values of the group before.
    QVariant *appendGroup();
    // Gives the group just started alike values of its own, nulls to be filled in, and answers
    // the first; the groups after it read them too until the next call.
    QVariant *appendAlike();
    // Puts a value in a column that no group shares.
    void set(qsizetype row, int column, QVariant value);
    // The value `at` reads, moved out where the row holds it alone (a column no group shares)
    // and left null there, else copied.
    QVariant take(qsizetype row, int column);
    RowList toRows() const;

    // Keeps a to-one embed's parent objects in `column` as a table, a row for each row of this
    // one; `present` says which rows have a parent. `at` then reads null in that column.
    void setParents(int column, RowTable parents, std::vector<bool> present);
    // The parents kept for the column, or none when its values are maps.
    const RowTable *parents(int column) const;
    bool hasParent(qsizetype row, int column) const;

private:
    struct Parents
    {
        int column;
        std::shared_ptr<const RowTable> rows;
        std::vector<bool> present;
    };
    const Parents *parentsOf(int column) const;

    // Rows of values in blocks of a fixed size, each made whole once: a growing result is never
    // moved, and no block is large enough for the heap to hand it fresh pages of its own.
    class Blocks
    {
    public:
        explicit Blocks(qsizetype width = 0);
        qsizetype size() const { return m_rows; }
        const QVariant &at(qsizetype row, qsizetype column) const
        {
            return m_blocks[size_t(row / m_blockRows)]
                           [size_t((row % m_blockRows) * m_width + column)];
        }
        QVariant &at(qsizetype row, qsizetype column)
        {
            return m_blocks[size_t(row / m_blockRows)]
                           [size_t((row % m_blockRows) * m_width + column)];
        }
        void reserve(qsizetype rows);
        QVariant *append();

    private:
        std::vector<std::vector<QVariant>> m_blocks;
        qsizetype m_width = 0;
        qsizetype m_blockRows = 1;
        qsizetype m_rows = 0;
    };

    QStringList m_columns;
    std::vector<int> m_keyOrder;
    int m_shared = 0;
    int m_alike = 0;
    Blocks m_own;
    // The shared columns' values of each group, and the group of each row (-1 for none).
    Blocks m_groups;
    std::vector<qsizetype> m_groupOf;
    // The alike columns' values, and which of them each group reads (-1 for none).
    Blocks m_alikes;
    std::vector<qsizetype> m_alikeOf;
    qsizetype m_rows = 0;
    std::vector<Parents> m_parents;
};

} // namespace torvane
