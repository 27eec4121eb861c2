#pragma once

#include "core/row.h"
#include "ui/tables/table_column_config.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace torvane {

// Pieces the "All" tabs of the units and material-centre masters share.
class InventoryListParts
{
public:
    // A centred bold cell text in a tone of the application's sheet ("positive", ...).
    static QLabel *tag(const QString &text, const char *tone);

    // "Account Type", "Status" and the "Toggle" check box (named `toggleName`) that hands the row
    // and the new state to `onToggle`.
    static QList<TableColumnConfig> originAndStatusColumns(
        const QString &toggleName, std::function<void(const Row &, bool)> onToggle);

    struct EmptyState
    {
        QString objectName;
        QString title; // "emptyTitle"
        QString hint; // "emptyHint"
        QString addText; // the button to the "Add New" tab; none when empty
        QString addObjectName;
    };
    static QWidget *emptyState(const EmptyState &texts, std::function<void()> onAdd);

    // The bar under the table for the selected row: "selected<key>Label" and the
    // "edit<key>Button" and "delete<key>Button" buttons, in "selected<key>Bar".
    static QWidget *selectionBar(QWidget *parent, const QString &key, QLabel **label,
        std::function<void()> onEdit, std::function<void()> onDelete);
};

} // namespace torvane
