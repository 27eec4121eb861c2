/*
 * Adds quantities under their unit names and checks the resulting text, the one-unit flag and a
 * round trip through the list form.
 */
#include "core/unit_quantities.h"

#include "core/number_text.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(UnitQuantities, AddsOnlyWithinOneUnitAndKeepsTheUnitsApart)
{
    struct Case
    {
        const char *name;
        QList<UnitQuantities::Entry> added;
        const char *text;
        bool oneUnit;
    };
    // Units match whatever their case or outer spaces, so "m", " M " and "m" add up to 2.5 + 7.5 +
    // 1 = 11.0. Named units come in alphabetical order and the unnamed one last, and an empty
    // tally counts as one unit.
    const Case cases[] = {
        {"nothing", {}, "0", true},
        {"metres and pieces", {{"pcs", 10}, {"m", 2.5}}, "2.5 m, 10.0 pcs", false},
        {"one unit spelt three ways", {{"m", 2.5}, {" M ", 7.5}, {"m", 1}}, "11.0 m", true},
        {"no unit last", {{"", 3}, {"pcs", 1}, {"kg", 2}, {"", 1}}, "2.0 kg, 1.0 pcs, 4.0", false},
    };
    for (const Case &c : cases) {
        UnitQuantities q;
        for (const auto &entry : c.added)
            q.add(entry.unit, entry.quantity);
        EXPECT_EQ(q.text(&NumberText::shortForm), c.text) << c.name;
        EXPECT_EQ(q.hasOneUnit(), c.oneUnit) << c.name;
        EXPECT_EQ(UnitQuantities::fromList(q.toList()).text(&NumberText::shortForm), c.text)
            << c.name << ": through a row";
    }
}

} // namespace
} // namespace torvane
