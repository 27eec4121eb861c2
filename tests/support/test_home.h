#pragma once

#include <QString>

namespace torvane::test {

// Points HOME and the XDG folders at a fresh temporary folder, so no test touches a real home.
// Must run before the first Qt call of the process.
class TestHome
{
public:
    static void isolate();
    static QString path();
    static void removeAll();
};

} // namespace torvane::test
