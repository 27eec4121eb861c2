#pragma once

#include "core/row.h"

namespace torvane {

// The organizations the community chat lists as members: the signed-in account's own and those
// of every other account that opted into the organization search. Each is a record of user_id
// (the owning account's id, which personal messages are addressed to), name and user_name
// (the company name, "Unknown Organization" without one), organization_name, and email and
// phone (the account's own rows only; others' contact details are not shared). Blocking.
class CommunityDirectory
{
public:
    // Empty when no one is signed in; throws cloud::CloudError when the rows cannot be read.
    static RowList communityUsers();
};

} // namespace torvane
