#pragma once

#include "core/row.h"

namespace torvane {

// The signed-in owner's brokers for the broker master, picker and trade screens.
class BrokerService
{
public:
    // Z to A by name; empty when signed out or on any error.
    static RowList getBrokers();
};

} // namespace torvane
