#pragma once

#include <QList>
#include <QString>

namespace torvane {

// The libraries this build of the application and its .xls reader link, each with the version it
// reports while running, or, where it reports none to the application, the version it was built
// against.
class LinkedLibraries
{
public:
    struct Library
    {
        QString name;
        QString category; // one of categories()
        QString description;
        QString version;
        bool versionAtRunTime = false; // false: the version the build was compiled against
    };

    static QList<Library> all();
    static QStringList categories();
};

} // namespace torvane
