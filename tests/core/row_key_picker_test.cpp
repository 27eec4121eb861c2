/*
 * Checks that a picker built from a list of keys finds their values in a row, giving pointers in
 * the order of that list.
 */
#include "core/row_key_picker.h"

#include <gtest/gtest.h>

#include <array>

namespace torvane {
namespace {

TEST(RowKeyPicker, FindsEachKeyAmongKeysOfTheSameLength)
{
    const RowKeyPicker picker({QStringLiteral("Qty"), QStringLiteral("quantity"),
        QStringLiteral("ItemName"), QStringLiteral("UnitName"), QStringLiteral("MC")});
    // "Quantity" differs from a wanted key only in case and must not be taken for it.
    const Row line {{QStringLiteral("UnitName"), QStringLiteral("Kg")},
        {QStringLiteral("quantity"), 4}, {QStringLiteral("MC"), QVariant()},
        {QStringLiteral("Quantity"), 9},
        {QStringLiteral("AVeryLongKeyThatNoPickerCouldHoldAtAll"), 1}};
    // Starts uninitialised, so find must write a slot for missing keys too, or the nullptr checks
    // would read garbage.
    std::array<const QVariant *, 5> found;
    picker.find(line, found);
    EXPECT_EQ(found[0], nullptr);
    ASSERT_NE(found[1], nullptr);
    EXPECT_EQ(*found[1], QVariant(4));
    EXPECT_EQ(found[2], nullptr);
    ASSERT_NE(found[3], nullptr);
    EXPECT_EQ(found[3]->toString(), QStringLiteral("Kg"));
    // A key the row holds without a value is found all the same.
    ASSERT_NE(found[4], nullptr);
    EXPECT_FALSE(found[4]->isValid());
    // valueOf turns a missing key's null pointer into an invalid QVariant, sparing callers the
    // check.
    EXPECT_FALSE(RowKeyPicker::valueOf(found[0]).isValid());
    EXPECT_EQ(RowKeyPicker::valueOf(found[1]), QVariant(4));
}

} // namespace
} // namespace torvane
