#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answers to account_in_use and delete_account of supabase/schema.sql:
// whether the caller's books name an account, by the one rule a posting matches accounts by,
// and the account's delete when they do not, the check and the delete in one unit.
class LocalAccountUse
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud
