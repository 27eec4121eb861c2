/*
 * Keeps rows under a fixed index: loaded rows first, added ones after them, with m_searchTexts
 * holding one text per row in the same order. m_shown lists the indexes that pass the search, so a
 * view's row number is a position in m_shown and is turned into an index before a value is read. A
 * change to the rows or the query ends in a new filter run inside a model reset, which drops the
 * views' selection and persistent indexes.
 */
#include "ui/desk/table_grid_model.h"

#include "services/desk/table_display_forms.h"
#include "services/desk/table_row_search.h"

namespace torvane {

TableGridModel::TableGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void TableGridModel::setTable(
    const QStringList &columns, const RowTable &rows, const QStringList &searchTexts)
{
    beginResetModel();
    m_columns = columns;
    m_loaded = rows;
    m_edited.clear();
    m_added.clear();
    m_searchTexts = searchTexts;
    // The query outlives the load, so a search already typed narrows the new table at once.
    m_shown = TableRowSearch::filter(m_searchTexts, m_query);
    endResetModel();
}

// Only the headings change; values stay in the rows under a removed name and show again if the
// name returns.
void TableGridModel::setColumns(const QStringList &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void TableGridModel::setQuery(const QString &query)
{
    m_query = query;
    refilter();
}

void TableGridModel::appendRow(const Row &row)
{
    m_added.append(row);
    m_searchTexts.append(TableRowSearch::textOf(row));
    refilter();
}

void TableGridModel::setCell(int position, const QString &column, const QString &text)
{
    // Resolved before the filter runs again, since the edited row may then move or drop out of
    // m_shown.
    const int index = m_shown.at(position);
    Row changed = row(index);
    changed.insert(column, text);
    replaceRow(index, changed);
    m_searchTexts[index] = TableRowSearch::textOf(changed);
    refilter();
}

Row TableGridModel::row(int index) const
{
    // With 3 loaded rows, index 4 is the second added row.
    if (index >= m_loaded.size())
        return m_added.at(index - m_loaded.size());
    const auto edited = m_edited.constFind(index);
    return edited != m_edited.cend() ? *edited : m_loaded[index].toRow();
}

void TableGridModel::replaceRow(int index, const Row &row)
{
    if (index >= m_loaded.size())
        m_added[index - m_loaded.size()] = row;
    else
        m_edited.insert(index, row);
}

// Reads a single value, without building a whole Row from the loaded table as row() does.
QVariant TableGridModel::valueAt(int index, const QString &column) const
{
    if (index >= m_loaded.size())
        return m_added.at(index - m_loaded.size()).value(column);
    const auto edited = m_edited.constFind(index);
    return edited != m_edited.cend() ? edited->value(column)
                                     : m_loaded.value(index, m_loaded.column(column));
}

bool TableGridModel::canEditShown(int position) const
{
    const QVariant editable = valueAt(m_shown.at(position), QStringLiteral("Editable"));
    // A row without an "Editable" value counts as editable.
    if (!editable.isValid())
        return true;
    return TableDisplayForms::textForm(editable).toLower() != QLatin1String("no");
}

QString TableGridModel::shownText(int position, const QString &column) const
{
    const QVariant value = valueAt(m_shown.at(position), column);
    if (!value.isValid())
        return {};
    return value.typeId() == QMetaType::QString ? value.toString()
                                                : TableDisplayForms::textForm(value);
}

int TableGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table has no child rows, so a valid parent gets zero.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int TableGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return shownText(index.row(), m_columns.at(index.column()));
    if (role == kEditableRole)
        return canEditShown(index.row());
    return {};
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_columns.size())
        return m_columns.at(section);
    return {};
}

void TableGridModel::refilter()
{
    beginResetModel();
    m_shown = TableRowSearch::filter(m_searchTexts, m_query);
    endResetModel();
}

} // namespace torvane
