#include "test_home.h"

#include <QDir>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace torvane::test {

namespace {

std::string &home()
{
    static std::string value;
    return value;
}

} // namespace

void TestHome::isolate()
{
    std::string pattern = "/tmp/torvane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    home() = pattern;
    const std::pair<const char *, const char *> folders[] = {
        {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},   {"XDG_RUNTIME_DIR", "/runtime"},
    };
    setenv("HOME", pattern.c_str(), 1);
    for (const auto &[variable, folder] : folders) {
        const std::string path = pattern + folder;
        QDir().mkpath(QString::fromStdString(path));
        setenv(variable, path.c_str(), 1);
    }
    chmod((pattern + "/runtime").c_str(), 0700);
    // Qt would otherwise look for the Documents folder in the real user-dirs file.
    unsetenv("XDG_DOCUMENTS_DIR");
}

QString TestHome::path()
{
    return QString::fromStdString(home());
}

void TestHome::removeAll()
{
    if (!home().empty())
        QDir(path()).removeRecursively();
}

} // namespace torvane::test
