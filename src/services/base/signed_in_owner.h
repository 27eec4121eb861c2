#pragma once

#include "cloud/client/query.h"

#include <QString>

namespace torvane {

// The signed-in account as the owner of the rows the services read and write. A service never
// takes an owner from a map a screen hands in; it asks here.
class SignedInOwner
{
public:
    // The signed-in user's id. Throws LedgerError "User not authenticated" when nobody is
    // signed in.
    static QString requireUserId();
    // The same, empty when nobody is signed in, for the readers that answer nothing then.
    static QString userIdOrEmpty();

    // The start of a query on a table whose rows belong to their user: the rows of `userId`. The
    // stores' row security holds on top of the filter.
    static cloud::Query from(const QString &table, const QString &userId);
};

} // namespace torvane
