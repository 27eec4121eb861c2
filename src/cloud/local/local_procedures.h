#pragma once

struct sqlite3;

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answers to the remote procedures that supabase/schema.sql defines as
// SQL functions, so both backends offer the same calls.
class LocalProcedures
{
public:
    static void install(LocalBackend &backend);
    // The SQL functions the procedures' statements call.
    static void installFunctions(sqlite3 *connection);
};

} // namespace torvane::cloud
