#pragma once

#include "cloud/local/local_query_runner.h"
#include "cloud/local/schema.h"

#include <memory>
#include <vector>

namespace torvane::cloud {

// A select as the query runner's planning, reads and writes share it: the table, its columns
// and filters, and the tables it embeds.
struct LocalQueryRunner::Plan
{
    const Table *table = nullptr;
    std::vector<const SelectItem *> items;
    std::vector<FilterNode> filters;
    struct Relation
    {
        const ForeignKey *fk = nullptr;
        bool toMany = false;
        const Table *target = nullptr;
    };
    struct Embed
    {
        const SelectItem *item;
        Relation relation;
        std::shared_ptr<Plan> plan;
    };
    std::vector<Embed> embeds;
};

} // namespace torvane::cloud
