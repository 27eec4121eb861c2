/*
 * Reads the owner's brokers through MasterRows, naming `broker_name` as the sort column.
 */
#include "broker_service.h"

#include "master_rows.h"

namespace torvane {

RowList BrokerService::getBrokers()
{
    return MasterRows::readOrEmpty("brokers", "broker_name");
}

} // namespace torvane
