#pragma once

#include <QString>

namespace torvane {

// The standard folders the application writes to; each is created on first use.
class AppPaths
{
public:
    static QString documents();   // <Documents>
    static QString logs();        // <Documents>/zamko_logs
    static QString appData();     // embedded database, sidebar database
    static QString appConfig();   // preferences and the installation file
    static QString temp();

    // Creates the folder with its parents; false when it cannot be made.
    static bool ensure(const QString &folder);
};

} // namespace torvane
