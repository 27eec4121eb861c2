#pragma once

#include "core/row.h"

#include <QStringList>

class QWidget;

namespace torvane {

// The read-only detail dialogs the table browser opens for a row of the Organization, Roles,
// Products, Categories, Tax Account and Group Accounts tables. Each reads only the display row
// and the stored row under its `_fullDetails`.
//
//   if (!RecordDetailDialogs::open(this, "Products", row)) ... // no dialog for this table
class RecordDetailDialogs
{
public:
    static bool hasDialog(const QString &table);
    // Opens the dialog of `row` as a centred sheet over `context`; false when `table` has none.
    static bool open(QWidget *context, const QString &table, const Row &row);
    // The stored image paths, split at every comma with the empty pieces dropped.
    static QStringList imagePaths(const QString &stored);
    // The stored permission names split at every comma, empty pieces kept, blanks trimmed.
    static QStringList permissions(const QString &stored);
};

} // namespace torvane
