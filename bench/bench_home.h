#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace torvane::bench {

// A private home folder and a Qt application, made before main so that a benchmark program can
// use the stock benchmark main and still never touch the real home. Define one at file scope.
class BenchHome
{
public:
    // The application object; a widget benchmark hands in one that makes a QApplication.
    using MakeApp = QCoreApplication *(*)(int &argc, char **argv);

    explicit BenchHome(MakeApp makeApp = nullptr)
    {
        qputenv("HOME", m_dir.path().toUtf8());
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, (m_dir.path() + "/" + variable).toUtf8());
        // No Secret Service: a saved session stays in the private folder.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        m_app.reset(makeApp ? makeApp(m_argc, m_argv) : new QCoreApplication(m_argc, m_argv));
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_argc = 1;
    char m_name[14] = "torvane_bench";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

} // namespace torvane::bench
