#pragma once

#include "cloud/client/cloud_error.h"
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

// The refusal of a table's policies or column grants, as the hosted store words it.
[[noreturn]] inline void permissionDenied(const Table &t)
{
    throw CloudError(QStringLiteral("42501"),
        QStringLiteral("permission denied for table %1").arg(t.name), {}, {}, 403);
}

} // namespace torvane::cloud
