#pragma once

#include <QString>

namespace torvane::test {

// Points HOME and the XDG folders at a fresh temporary folder, so no test touches a real home.
// isolate() must run before the first Qt call of the process; each test case then gets a home
// of its own below it (startCase/endCase), with QSettings pointed there too.
class TestHome
{
public:
    static void isolate();
    static void startCase();
    static void endCase();
    // The current case's home, or the process's before the first case.
    static QString path();
    // The process's own folder, kept until its last case has ended.
    static QString processPath();
    static void removeAll();
};

} // namespace torvane::test
