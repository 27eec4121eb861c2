#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace torvane {

// A chip whose words and hues depend on its row: `ink` for the text (and the edge of an outlined
// one) on a light tint of `fill`.
struct TableChipLook
{
    QString text;
    AppTheme::Role ink = AppTheme::Role::Accent;
    AppTheme::Role fill = AppTheme::Role::Accent;
    bool outlined = false;
};

// A name cell: a glyph on a rounded badge of `badge`'s colour, then the name over a muted
// caption when there is one.
struct TableNameLook
{
    QString glyph;
    AppTheme::Role badge = AppTheme::Role::MutedText;
    QString name;
    QString caption;
};

// One column of a CentralizedDataTable. `key` is a path into the row map ("a.b" walks nested
// maps); several columns may share a key and show it through different formatters.
struct TableColumnConfig
{
    QString label;
    QString key;
    int flex = 1;
    bool isNumeric = false;
    // Turns the looked-up value (empty text when absent) into the cell text.
    std::function<QString(const QVariant &)> formatter;
    // Builds the whole cell from the row; the table owns what it returns.
    std::function<QWidget *(const Row &)> cellBuilder;
    std::optional<QFont::Weight> fontWeight;
    // Replaces the header label (such a header has no sort control); the table owns it.
    std::function<QWidget *()> customWidget;
    bool useTableTextColor = true;
    // Draws the text on a small rounded tint of its colour, as a badge.
    bool chip = false;
    // Paints the cell as the row's own chip (over `formatter` and `chip`): a long list draws
    // these rather than styling a widget a cell.
    std::function<TableChipLook(const Row &)> rowChip;
    // Paints the cell as the row's badge and name (over `formatter`).
    std::function<TableNameLook(const Row &)> rowName;
    // The text colour as a role, drawn in the table's look each time it is drawn, so a switch
    // between light and dark reaches it.
    std::optional<AppTheme::Role> textRole;
    // The role of one row's cell where it depends on the row (over `textRole`).
    std::function<std::optional<AppTheme::Role>(const Row &)> cellRole;
};

// One button at the end of every row, filled with the role's colour under a white icon.
struct TableAction
{
    QIcon icon;
    AppTheme::Role fill;
    std::function<void(const Row &)> onPressed;
    QString toolTip;
};

} // namespace torvane
