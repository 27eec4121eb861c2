#pragma once

#include <QVariant>

namespace torvane {

// The on/off columns of the master tables, stored as a boolean or as the number 1 or 0.
class MasterFlag
{
public:
    // True for true or 1; anything else, missing included, is not on.
    static bool isOn(const QVariant &value);
    // True for false or 0; a missing value is not off.
    static bool isOff(const QVariant &value);
};

} // namespace torvane
