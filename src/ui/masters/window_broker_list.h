#pragma once

#include "core/row.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace torvane {

class BottomSheet;
class CentralizedDataTable;

// The "Existing Brokers" tab: search, refresh, the count of loaded brokers, the table with its
// contact, commission and address chips, and edit and delete on every row.
class WindowBrokerList : public QWidget
{
    Q_OBJECT

public:
    using DetailRows = QList<QPair<QString, QString>>;

    explicit WindowBrokerList(QWidget *parent = nullptr);

    void setBrokers(const RowList &brokers);
    const RowList &brokers() const { return m_brokers; }
    // Rows whose name, contact or e-mail hold the query (case ignored, not trimmed).
    static RowList filter(const RowList &brokers, const QString &query);
    qint64 selectedId() const { return m_selectedId; }
    CentralizedDataTable *table() const { return m_table; }
    QLineEdit *searchField() const { return m_search; }

    static DetailRows contactRows(const Row &broker);
    static DetailRows commissionRows(const Row &broker);
    static DetailRows addressRows(const Row &broker);
    // A read-only sheet of labelled values.
    static BottomSheet *showDetails(QWidget *context, const QString &title, const DetailRows &rows);

signals:
    void editRequested(const Row &broker);
    void deleteRequested(const Row &broker);
    void refreshRequested();

private:
    void redraw();
    QWidget *chip(
        const QString &text, const char *tone, const QString &title, const DetailRows &rows);

    RowList m_brokers;
    QString m_query;
    qint64 m_selectedId = 0;
    QLineEdit *m_search;
    QLabel *m_count;
    CentralizedDataTable *m_table;
};

} // namespace torvane
