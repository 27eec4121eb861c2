#pragma once

#include <QString>

namespace torvane {

// The standard folders the application writes to; each is created on first use.
class AppPaths
{
public:
    static QString documents(); // <Documents>
    static QString logs(); // <Documents>/zamko_logs
    static QString appData(); // embedded database, sidebar database
    static QString appConfig(); // preferences and the installation file
    static QString temp();

    // Creates the folder with its parents; false when it cannot be made.
    static bool ensure(const QString &folder);

    // The program's own native engines and helper programs: beside the program in a build
    // folder, in <prefix>/lib/torvane/engines and <prefix>/libexec/torvane once installed.
    // `programFolder` defaults to the running program's folder.
    static QString engines(const QString &programFolder = QString());
    static QString helpers(const QString &programFolder = QString());
    // Whether the program runs from an installed layout rather than a build folder.
    static bool isInstalled(const QString &programFolder = QString());
};

} // namespace torvane
