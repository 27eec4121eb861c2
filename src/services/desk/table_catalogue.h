#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QDateTime>
#include <QStringList>

namespace torvane {

// The headers and display rows of one table of the table browser.
struct TableLoad
{
    QStringList columns;
    RowTable rows;
};

// The table browser's 26 tables: where each one's rows live, how they are filtered and
// ordered, and the cells made from them. Display rows hold each header's text and carry
// `_index`, `_type` and `_fullDetails` (the row as read) where the table has them, all rows
// in one table.
//
//   TableLoad sales = TableCatalogue::load("Sales"); // the signed-in account's sales
class TableCatalogue
{
public:
    static const QStringList &masterLabels();
    static const QStringList &transactionLabels();
    static bool contains(const QString &label);
    // The headers of `label`, empty for a label outside the catalogue.
    static QStringList columnsOf(const QString &label);
    // False for the tables that read nothing (Organization, Broker): their load is at once.
    static bool readsStore(const QString &label);
    // Reads the signed-in account's rows of `label` and builds its display rows; the headers
    // with no rows when no one is signed in or the read fails.
    static TableLoad load(const QString &label);
    // The display rows of `label` from rows already read: filtered, ordered and formatted as
    // of `now`. Raises when a value read as a number is not a number.
    static RowTable buildRows(const QString &label, const RowList &stored,
        const QDateTime &now = QDateTime::currentDateTime());
};

} // namespace torvane
