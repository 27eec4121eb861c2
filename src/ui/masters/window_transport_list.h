#pragma once

#include "core/row.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace torvane {

class CentralizedDataTable;

// The "Existing Transports" tab: search, refresh, a count of the rows on show and the table
// with edit and delete on every row. It holds no data of its own beyond the list handed in.
class WindowTransportList : public QWidget
{
    Q_OBJECT

public:
    explicit WindowTransportList(QWidget *parent = nullptr);

    void setTransports(const RowList &transports);
    // The rows whose name, owner, contact or address hold the query (case ignored, not trimmed).
    static RowList filter(const RowList &transports, const QString &query);
    RowList filteredTransports() const { return filter(m_transports, m_query); }
    // "Abc..." past 30 characters.
    static QString shortAddress(const QString &address);
    QString selectedId() const { return m_selectedId; }

    CentralizedDataTable *table() const { return m_table; }
    QLineEdit *searchField() const { return m_search; }

signals:
    void editRequested(const Row &transport);
    void deleteRequested(const Row &transport);
    void refreshRequested();

private:
    void redraw();

    RowList m_transports;
    QString m_query;
    QString m_selectedId;
    QLineEdit *m_search;
    QLabel *m_count;
    CentralizedDataTable *m_table;
};

} // namespace torvane
