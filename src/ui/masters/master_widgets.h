#pragma once

#include "ui/foundation/app_theme.h"
#include "ui/tables/table_column_config.h"

#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// Small pieces the account-side master screens build their forms and tables from.
class MasterWidgets
{
public:
    // A rounded table chip in `color` on a light tint of `fill` (of `color` without one), which
    // the table paints in the look in force.
    static TableChipLook chip(const QString &text, AppTheme::Role color,
        std::optional<AppTheme::Role> fill = std::nullopt);
    // The same chip on a fainter tint, edged in `color`.
    static TableChipLook outlinedChip(const QString &text, AppTheme::Role color);
    static TableColumnConfig column(
        const QString &label, const QString &key, int flex, bool numeric = false);
    // The form's bold title and grey subtitle; `objectName` may be empty.
    static QLabel *formTitle(const QString &objectName, QWidget *parent);
    static QLabel *formSubtitle(const QString &objectName, QWidget *parent);
    // White on the purple gradient, lilac when disabled: the sheet's "purpleButton" look.
    static void setPurpleLook(QPushButton *button);
    // The form's full-width save button in the purple style.
    static QPushButton *submitButton(const QString &objectName, QWidget *parent = nullptr);
    // Two fields sharing a row in equal halves; without `right`, the right half stays empty.
    static QWidget *sideBySide(QWidget *left, QWidget *right = nullptr);
    // The blue edit and red delete buttons at the end of each row.
    static QList<TableAction> editDeleteActions(
        std::function<void(const Row &)> onEdit, std::function<void(const Row &)> onDelete);
    // The rows in which one of `keys`, as text, holds the search text in any case; every row
    // for an empty search. The order is kept.
    // A field's validator: "This field is required" for blank text.
    static QString requiredText(const QString &text);
    static RowList rowsHolding(const RowList &rows, const QString &search, const QStringList &keys);
};

} // namespace torvane
