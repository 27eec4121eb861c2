#pragma once

#include "ui/tables/table_column_config.h"

class QColor;
class QFont;
class QPainter;
class QRect;
class QStyleOptionViewItem;
class QWidget;

namespace torvane {

// Paints the cells a long list draws rather than making a widget a cell: a row's chip (the
// rounded tag the master lists show for a type or a status) and a badged name. Hues are read in
// the look of `context` as they paint, so a switch of look reaches them; what repeats from row to
// row is drawn once and kept.
class TableCellPainter
{
public:
    static void chip(QPainter *painter, const QRect &cell, const QFont &tableFont,
        const TableChipLook &look, const QWidget *context);
    static void badgedName(QPainter *painter, const QRect &cell, const QFont &tableFont,
        const TableNameLook &look, const QColor &ink, const QWidget *context);
    // Draws a plain one-line text cell as the style draws an item view's item (its background,
    // then its text in place), laying the text out once where the style lays it out twice and
    // asks the sheet at each step; a text too long for its room is shortened as the style
    // shortens it. Returns false, having drawn nothing, for a cell it does not draw the same: an
    // icon, a check, a selection or focus, wrapping, several lines, or a text too long for its
    // room that is not to be shortened.
    static bool plainText(QPainter *painter, const QStyleOptionViewItem &option);
};

} // namespace torvane
