#pragma once

#include "ui/foundation/app_theme.h"
#include "ui/tables/centralized_data_table.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

namespace torvane::test {

// A cell a list shows: in the row named `name` (column 1), column `section` reads `text` in `hue`.
struct CellHue
{
    const char *name;
    int section;
    const char *text;
    AppTheme::Role hue;
};

inline void expectCellHues(CentralizedDataTable *table, std::initializer_list<CellHue> cells)
{
    for (const CellHue &c : cells) {
        int row = 0;
        while (row < table->rowCount() && table->text(row, 1) != c.name)
            ++row;
        ASSERT_LT(row, table->rowCount()) << c.name;
        EXPECT_EQ(table->text(row, c.section), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(table->view()->model()->index(row, c.section).data(Qt::ForegroundRole),
            AppTheme::color(c.hue, table))
            << c.name << " " << c.text;
    }
}

} // namespace torvane::test
