#pragma once

#include <QString>

#include <QtGlobal>

namespace torvane::cloud {

// How often the client has changed each table, so that a reader that kept rows for a while can
// tell whether they may be out of date. A procedure counts as a change of every table unless it
// is known to write none of the rows readers keep, and so does a unit that failed, whose
// rows went back.
class TableWrites
{
public:
    static quint64 generation(const QString &table);
    static void wrote(const QString &table);
    static void procedureCalled(const QString &name);
    static void wroteAll();
};

} // namespace torvane::cloud
