/*
 * Checks that one shape can make many independent rows, and which column wins when a key is given
 * twice.
 */
#include "core/row_shape.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(RowShape, MakesRowsOfItsKeysWithTheLaterOfEqualKeysWinning)
{
    // The number beside each key is what the callable receives: "name" ends up with values.at(2),
    // "second".
    const RowShape shape({{"name", 0}, {"amount", 1}, {"name", 2}});
    const QVariantList values = {"first", 12.5, "second"};
    const Row row = shape.make([&](int i) { return values.at(i); });
    EXPECT_EQ(row, Row({{"amount", 12.5}, {"name", "second"}}));
    const Row other = shape.make([](int i) { return QVariant(i); });
    EXPECT_EQ(other, Row({{"amount", 1}, {"name", 2}}));
    EXPECT_EQ(row.value("name"), "second"); // the first row is untouched by the second
}

} // namespace
} // namespace torvane
