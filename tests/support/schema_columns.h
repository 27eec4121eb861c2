#pragma once

#include "cloud/local/schema.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace torvane::test {

// Each table with the columns code names in it; every one must stand in the bundled schema.
using TableColumns = std::vector<std::pair<QString, QStringList>>;

inline void expectInSchema(const TableColumns &tables)
{
    const cloud::Schema schema = cloud::Schema::bundled();
    for (const auto &[name, columns] : tables) {
        const cloud::Table *table = schema.table(name);
        ASSERT_NE(table, nullptr) << name.toStdString();
        for (const QString &column : columns)
            EXPECT_NE(table->column(column), nullptr)
                << name.toStdString() << "." << column.toStdString();
    }
}

} // namespace torvane::test
