#pragma once

#include <QString>

class QCoreApplication;

namespace torvane {

// Build constants of the application and the names Qt uses for its standard folders.
class AppInfo
{
public:
    static constexpr const char *kVersion = "1.1.4";
    static constexpr const char *kApplicationName = "Torvane";

    static QString title(); // "Torvane - Greatest Accounting Software"
    static QString titleBarText(); // the title, a bar, three blanks and the version
    static void applyTo(QCoreApplication &app);
};

} // namespace torvane
