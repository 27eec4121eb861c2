#pragma once

#include "core/row.h"

#include <QStringView>

namespace torvane {

// Brokers of a Busy export: read and shown, never written (the books keep no Busy brokers).
class BusyBrokerImport
{
public:
    static RowList parseBrokersFromXml(QStringView text);
};

} // namespace torvane
