#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

namespace torvane {

// The table browser's in-memory table: its headers, its rows and the rows the search lets
// through. Edits change the rows here only; the next load replaces everything. The rows as
// loaded stay one table; a row edited or added is kept as a map of its own.
class TableGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kEditableRole = Qt::UserRole + 1;

    explicit TableGridModel(QObject *parent = nullptr);

    // A new table: `searchTexts` holds each row's searchable text (TableRowSearch).
    void setTable(const QStringList &columns, const RowTable &rows, const QStringList &searchTexts);
    void setColumns(const QStringList &columns);
    void setQuery(const QString &query);
    void appendRow(const Row &row);
    // Writes `text` under `column` into the row shown at `position`; the search runs again.
    void setCell(int position, const QString &column, const QString &text);

    const QStringList &columns() const { return m_columns; }
    // All rows, the search aside.
    int size() const { return int(m_loaded.size() + m_added.size()); }
    Row row(int index) const;
    int shownCount() const { return int(m_shown.size()); }
    Row shownRow(int position) const { return row(m_shown.at(position)); }
    // The row shown at `position` may be edited unless its "Editable" is "no".
    bool canEditShown(int position) const;
    QString shownText(int position, const QString &column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void refilter();
    // The value under `column` of row `index`; invalid where the row has none.
    QVariant valueAt(int index, const QString &column) const;
    void replaceRow(int index, const Row &row);

    QStringList m_columns;
    RowTable m_loaded;
    QHash<int, Row> m_edited;
    RowList m_added;
    QStringList m_searchTexts;
    QList<int> m_shown;
    QString m_query;
};

} // namespace torvane
