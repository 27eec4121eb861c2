#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answer to auto_create_account_for_requester of supabase/schema.sql:
// the counterpart account a connection's acceptance opens in the requesting account's books.
class LocalLinkProcedures
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud
