#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace torvane::bench {

// A private home folder and a Qt application (`App`, a QCoreApplication unless the program paints),
// made before main so that a benchmark program can use the stock benchmark main and still never
// touch the real home. Define one at file scope.
template <typename App> class BasicBenchHome
{
public:
    BasicBenchHome()
    {
        qputenv("HOME", m_dir.path().toUtf8());
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, (m_dir.path() + "/" + variable).toUtf8());
        // No Secret Service: a saved session stays in the private folder.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        m_app = std::make_unique<App>(m_argc, m_argv);
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_argc = 1;
    char m_name[14] = "torvane_bench";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<App> m_app;
};

using BenchHome = BasicBenchHome<QCoreApplication>;

} // namespace torvane::bench
