/*
 * Sets TZ while the object lives and then puts the old state back, calling tzset() each time so
 * that the C library takes up the change.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace torvane::test {

// The process's local zone for one scope.
class LocalZone
{
public:
    explicit LocalZone(const char *zone)
        : m_saved(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_saved;
    // Tells an unset TZ from an empty one.
    bool m_had;
};

} // namespace torvane::test
