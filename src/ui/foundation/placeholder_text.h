#pragma once

#include <QString>

#include <random>

namespace torvane {

// The flickering text of a loading table cell: random figures ("4821.07") in numeric columns,
// random capitals elsewhere, drawn anew every frame while the cell loads.
class PlaceholderText
{
public:
    // One placeholder text drawn from `random`.
    static QString of(bool isNumeric, std::mt19937 &random);
};

} // namespace torvane
