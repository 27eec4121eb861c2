#pragma once

#include "core/row.h"

#include <utility>

namespace torvane {

class TallyXmlWalker;
struct TallyXmlNode;

// The ledger accounts (LEDGER elements) and account groups (GROUP elements) of a Tally reply;
// an element without a name gives no record, and names may repeat.
class TallyAccountReader
{
public:
    void attachLedgers(TallyXmlWalker &walker);
    void attachGroups(TallyXmlWalker &walker);

    RowList takeLedgers() { return std::exchange(m_ledgers, {}); }
    RowList takeGroups() { return std::exchange(m_groups, {}); }

    static Row ledger(const TallyXmlNode &node);
    static Row group(const TallyXmlNode &node);

private:
    RowList m_ledgers;
    RowList m_groups;
};

} // namespace torvane
