#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answers to the remote procedures that supabase/schema.sql defines as
// SQL functions, so both backends offer the same calls.
class LocalProcedures
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud
