#include "sqlite_process_settings.h"

#include "sqlite_journal_files.h"

#include <sqlite3.h>

namespace torvane {

void SqliteProcessSettings::apply()
{
    // Refused once SQLite has started in the process; then nothing changes.
    [[maybe_unused]] static const bool applied = [] {
        // SQLite counts every allocation it makes under a process-wide lock, for figures nothing
        // here reads; a posting makes a few hundred allocations.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kJournalInMemoryBytes);
        SqliteJournalFiles::install();
        return true;
    }();
}

} // namespace torvane
