#include "test_home.h"

#include <QDir>
#include <QSettings>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace torvane::test {

namespace {

struct Homes
{
    std::string process;
    std::string current;
    int cases = 0;
};

Homes &homes()
{
    static Homes value;
    return value;
}

// Every case makes a store of its own and commits with a flush to disk, which on a disk costs
// more than most cases: the homes live in memory where the machine has room for them there,
// and lets the engines a case copies into its home be loaded from it.
std::string temporaryRoot()
{
    struct statvfs memory;
    constexpr unsigned long long kRoom = 1ull << 30;
    if (statvfs("/dev/shm", &memory) == 0 && access("/dev/shm", W_OK) == 0
        && !(memory.f_flag & ST_NOEXEC)
        && static_cast<unsigned long long>(memory.f_bavail) * memory.f_frsize >= kRoom)
        return "/dev/shm";
    return "/tmp";
}

void pointAt(const std::string &home)
{
    const std::pair<const char *, const char *> folders[] = {
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_RUNTIME_DIR", "/runtime"},
        // Temporary files too, so two cases never write one file.
        {"TMPDIR", "/tmp"},
    };
    setenv("HOME", home.c_str(), 1);
    for (const auto &[variable, folder] : folders) {
        const std::string path = home + folder;
        QDir().mkpath(QString::fromStdString(path));
        setenv(variable, path.c_str(), 1);
    }
    chmod((home + "/runtime").c_str(), 0700);
    homes().current = home;
}

} // namespace

void TestHome::isolate()
{
    std::string pattern = temporaryRoot() + "/torvane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    homes().process = pattern;
    pointAt(pattern);
    // Qt would otherwise look for the Documents folder in the real user-dirs file.
    unsetenv("XDG_DOCUMENTS_DIR");
}

void TestHome::startCase()
{
    const std::string home = homes().process + "/case-" + std::to_string(++homes().cases);
    pointAt(home);
    // QSettings keeps the folder it read at its first use; point it at this case's.
    const QString config = QString::fromStdString(home + "/.config");
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config);
}

void TestHome::endCase()
{
    const QString finished = path();
    pointAt(homes().process);
    QDir(finished).removeRecursively();
}

QString TestHome::path()
{
    return QString::fromStdString(homes().current);
}

QString TestHome::processPath()
{
    return QString::fromStdString(homes().process);
}

void TestHome::removeAll()
{
    if (!homes().process.empty())
        QDir(QString::fromStdString(homes().process)).removeRecursively();
}

} // namespace torvane::test
