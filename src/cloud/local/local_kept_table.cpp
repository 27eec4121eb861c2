#include "cloud/local/local_kept_table.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <vector>

namespace torvane::cloud {

void LocalKeptTable::drop(SQLite::Database &db, const char *table)
{
    std::vector<std::string> triggers;
    {
        SQLite::Statement find(db,
            "SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, "
            "length(?1) + 1) = ?1 || '_'");
        find.bind(1, table);
        while (find.executeStep())
            triggers.push_back(find.getColumn(0).getString());
    }
    SQLite::Transaction transaction(db);
    for (const std::string &trigger : triggers)
        db.exec("DROP TRIGGER \"" + trigger + '"');
    db.exec(std::string("DROP TABLE IF EXISTS ") + table);
    transaction.commit();
}

} // namespace torvane::cloud
