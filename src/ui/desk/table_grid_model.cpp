#include "ui/desk/table_grid_model.h"

#include "services/desk/table_display_forms.h"
#include "services/desk/table_row_search.h"

namespace torvane {

TableGridModel::TableGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void TableGridModel::setTable(
    const QStringList &columns, const RowList &rows, const QStringList &searchTexts)
{
    beginResetModel();
    m_columns = columns;
    m_rows = rows;
    m_searchTexts = searchTexts;
    m_shown = TableRowSearch::filter(m_searchTexts, m_query);
    endResetModel();
}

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
    m_rows.append(row);
    m_searchTexts.append(TableRowSearch::textOf(row));
    refilter();
}

void TableGridModel::setCell(int position, const QString &column, const QString &text)
{
    const int index = m_shown.at(position);
    m_rows[index].insert(column, text);
    m_searchTexts[index] = TableRowSearch::textOf(m_rows.at(index));
    refilter();
}

bool TableGridModel::canEditCell(const Row &row)
{
    const QVariant editable = row.value(QStringLiteral("Editable"));
    if (!editable.isValid())
        return true;
    return TableDisplayForms::textForm(editable).toLower() != QLatin1String("no");
}

QString TableGridModel::cellText(const Row &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (!value.isValid())
        return {};
    return value.typeId() == QMetaType::QString ? value.toString()
                                                : TableDisplayForms::textForm(value);
}

int TableGridModel::rowCount(const QModelIndex &parent) const
{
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
    const Row &row = shownRow(index.row());
    if (role == Qt::DisplayRole)
        return cellText(row, m_columns.at(index.column()));
    if (role == kEditableRole)
        return canEditCell(row);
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
