/*
 * Stores rows as blocks of values on up to three levels: a row's own values, values shared by a
 * run of rows (a group), and values shared by a run of groups (an alike). Appending links each row
 * to the latest group and each group to the latest alike, and at() follows those links back. A
 * group must therefore be appended before its rows and before its alike. value(), toRows() and
 * Record give the same data as row maps, with parent rows nested as maps.
 */
#include "row_table.h"

#include "table_record.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <utility>

namespace torvane {

namespace {

// at() returns a reference, so a missing value needs an object that outlives the call.
const QVariant kNull;
constexpr qsizetype kBlockValues = 1024;

// The column each key of a row map takes its value from, in key order; of equal names the last
// column wins, as inserting them in column order has it.
std::vector<int> keyColumns(const QStringList &names, const std::vector<int> &keyOrder)
{
    std::vector<int> columns;
    for (size_t at = 0; at < keyOrder.size();) {
        int column = keyOrder[at];
        // Equal names stand side by side but in no set order, as std::sort is not stable, hence
        // the maximum. Names b, a, b give columns 1 and 2.
        for (++at; at < keyOrder.size() && names.at(keyOrder[at]) == names.at(column); ++at)
            column = std::max(column, keyOrder[at]);
        columns.push_back(column);
    }
    return columns;
}

} // namespace

// A block holds as many whole rows as fit in kBlockValues: width 10 gives 102 rows. Width 0 is
// treated as 1 to avoid dividing by zero, and a width above 1024 still gets one row per block.
RowTable::Blocks::Blocks(qsizetype width)
    : m_width(width)
    , m_blockRows(std::max<qsizetype>(1, kBlockValues / std::max<qsizetype>(1, width)))
{ }

void RowTable::Blocks::reserve(qsizetype rows)
{
    // Rounds up, so 250 rows at 102 a block reserve 3 blocks.
    m_blocks.reserve(size_t((rows + m_blockRows - 1) / m_blockRows));
}

QVariant *RowTable::Blocks::append()
{
    if (m_rows % m_blockRows == 0) {
        m_blocks.emplace_back();
        // With the whole block reserved, the resize() below never moves its values, so pointers
        // handed out for earlier rows of the block stay good.
        m_blocks.back().reserve(size_t(m_blockRows * m_width));
    }
    std::vector<QVariant> &block = m_blocks.back();
    const size_t first = block.size();
    // The new places are invalid variants, so a value the caller leaves unwritten reads as null.
    block.resize(first + size_t(m_width));
    ++m_rows;
    return block.data() + first;
}

RowTable::RowTable(QStringList columns)
    : RowTable(std::move(columns), 0)
{ }

RowTable::RowTable(QStringList columns, int shared)
    : RowTable(std::move(columns), shared, 0)
{ }

// Column positions decide the level: the group's columns come first, then the alike's, then the
// row's own. With 10 columns, shared 4 and alike 1, columns 0 to 2 belong to the group, 3 to the
// alike and 4 to 9 to the row.
RowTable::RowTable(QStringList columns, int shared, int alike)
    : m_columns(std::move(columns))
    , m_shared(shared)
    , m_alike(alike)
    , m_own(m_columns.size() - shared)
    , m_groups(shared - alike)
    , m_alikes(alike)
{
    Q_ASSERT(shared >= 0 && shared <= m_columns.size() && alike >= 0 && alike <= shared);
    m_keyOrder.resize(size_t(m_columns.size()));
    std::iota(m_keyOrder.begin(), m_keyOrder.end(), 0);
    std::sort(m_keyOrder.begin(), m_keyOrder.end(),
        [this](int a, int b) { return m_columns.at(a) < m_columns.at(b); });
}

// Takes the union of the rows' keys, sorted, as columns. A key that a row lacks stays invalid in
// its place, so toRows() gives that row the key with an invalid value.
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
    // An unknown name gives -1, which at() answers with a null value. Of equal names this finds
    // the first, whereas the row maps take the last.
    return int(m_columns.indexOf(name));
}

const QVariant &RowTable::at(qsizetype row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return kNull;
    if (column >= m_shared)
        return m_own.at(row, column - m_shared);
    const qsizetype group = m_groupOf[size_t(row)];
    // A row appended before the first group carries -1 and reads null in the shared columns.
    if (group < 0)
        return kNull;
    const int first = m_shared - m_alike;
    if (column < first)
        return m_groups.at(group, column);
    const qsizetype alike = m_alikeOf[size_t(group)];
    return alike < 0 ? kNull : m_alikes.at(alike, column - first);
}

void RowTable::reserve(qsizetype rows)
{
    m_own.reserve(rows);
    if (m_shared > 0)
        m_groupOf.reserve(size_t(rows));
}

QVariant *RowTable::appendRow()
{
    // The size less one is the latest group, or -1 when there is none yet.
    if (m_shared > 0)
        m_groupOf.push_back(m_groups.size() - 1);
    ++m_rows;
    return m_own.append();
}

QVariant *RowTable::appendGroup()
{
    Q_ASSERT(m_shared > 0);
    // A new group starts with the alike of the group before it; appendAlike() is called only when
    // those values change.
    if (m_alike > 0)
        m_alikeOf.push_back(m_alikes.size() - 1);
    return m_groups.append();
}

QVariant *RowTable::appendAlike()
{
    Q_ASSERT(m_alike > 0 && !m_alikeOf.empty());
    // Repoints only the latest group, so earlier groups keep their alike. The index is taken
    // before the append, when the size equals the position of the new entry.
    m_alikeOf.back() = m_alikes.size();
    return m_alikes.append();
}

void RowTable::set(qsizetype row, int column, QVariant value)
{
    // Only own columns can be set, since a write to a shared one would change other rows too.
    Q_ASSERT(row >= 0 && row < m_rows && column >= m_shared && column < m_columns.size());
    m_own.at(row, column - m_shared) = std::move(value);
}

QVariant RowTable::take(qsizetype row, int column)
{
    // Shared values are copied, not moved out, because other rows may still read them. Columns
    // with a parent table are also left untouched.
    if (row < 0 || row >= m_rows || column < m_shared || column >= m_columns.size()
        || (!m_parents.empty() && parentsOf(column)))
        return at(row, column);
    return std::exchange(m_own.at(row, column - m_shared), QVariant());
}

RowList RowTable::toRows() const
{
    // Every row's map has the same keys: each copies one map of them and then takes its values
    // in key order, which costs the heap the same and the tree no search or rebalancing.
    const std::vector<int> columns = keyColumns(m_columns, m_keyOrder);
    Row keys;
    for (const int column : columns)
        keys.insert(keys.cend(), m_columns.at(column), QVariant());
    RowList rows;
    rows.reserve(m_rows);
    for (qsizetype r = 0; r < m_rows; ++r) {
        Row row = keys;
        auto value = row.begin();
        // The iterator named value hides the method of that name, hence this->.
        for (const int column : columns)
            (value++).value() = this->value(r, column);
        rows.append(std::move(row));
    }
    return rows;
}

namespace {

// A record or a list of records as the maps a read of row maps holds.
QVariant asMaps(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<TableRecord>())
        return static_cast<const TableRecord *>(value.constData())->toRow();
    if (value.typeId() != QMetaType::QVariantList)
        return value;
    const auto &items = *static_cast<const QVariantList *>(value.constData());
    // The first item decides for the whole list: a list that starts with anything but a record is
    // returned as it stands.
    if (items.isEmpty() || items.first().metaType() != QMetaType::fromType<TableRecord>())
        return value;
    QVariantList maps;
    maps.reserve(items.size());
    for (const QVariant &item : items)
        maps.append(asMaps(item));
    return maps;
}

} // namespace

// Gives what a row map would hold, while at() gives the stored value itself: records become maps,
// and a column with a parent table yields the parent row as a map, or an invalid value when the
// row has none.
QVariant RowTable::value(qsizetype row, int column) const
{
    const Parents *kept = parentsOf(column);
    if (!kept)
        return asMaps(at(row, column));
    if (row < 0 || row >= m_rows || !kept->present[size_t(row)])
        return {};
    return (*kept->rows)[row].toRow();
}

// Row r of this table has its parent at row r of the parent table, so that table and the present
// flags both need an entry for each row, including rows without a parent.
void RowTable::setParents(int column, RowTable parents, std::vector<bool> present)
{
    m_parents.push_back(
        {column, std::make_shared<const RowTable>(std::move(parents)), std::move(present)});
}

const RowTable *RowTable::parents(int column) const
{
    const Parents *kept = parentsOf(column);
    return kept ? kept->rows.get() : nullptr;
}

bool RowTable::hasParent(qsizetype row, int column) const
{
    const Parents *kept = parentsOf(column);
    // Without a parent table, a stored value that is not null counts as the parent.
    if (!kept)
        return !at(row, column).isNull();
    return row >= 0 && row < m_rows && kept->present[size_t(row)];
}

const RowTable::Parents *RowTable::parentsOf(int column) const
{
    for (const Parents &kept : m_parents)
        if (kept.column == column)
            return &kept;
    return nullptr;
}

QVariant RowTable::Record::value(const QString &column) const
{
    return m_table->value(m_row, m_table->column(column));
}

Row RowTable::Record::toRow() const
{
    // In key order each key goes in at the map's end, with no search of the map.
    Row row;
    const QStringList &names = m_table->columns();
    for (const int column : keyColumns(names, m_table->keyOrder()))
        row.insert(row.cend(), names.at(column), m_table->value(m_row, column));
    return row;
}

} // namespace torvane
