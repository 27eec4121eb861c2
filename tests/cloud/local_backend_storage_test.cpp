#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/sqlite_log_files.h"
#include "services/ledger/transaction_service.h"
#include "support/test_cloud.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>

using namespace torvane;
using cloud::CloudError;

namespace {

// A file system layer that counts the syncs SQLite asks for, in front of the store's own: it
// takes the store's layer's name, and SQLite finds the one registered last first.
class SyncCounter
{
public:
    SyncCounter()
    {
        s_base = sqlite3_vfs_find(SqliteLogFiles::install());
        s_syncs = 0;
        m_vfs = *s_base;
        m_vfs.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        m_vfs.xOpen = &open;
        sqlite3_vfs_register(&m_vfs, 0);
    }
    ~SyncCounter() { sqlite3_vfs_unregister(&m_vfs); }
    static int syncs() { return s_syncs; }

private:
    struct File
    {
        sqlite3_file base;
        sqlite3_file *real;
    };
    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *out)
    {
        auto *file = reinterpret_cast<File *>(f);
        file->real = reinterpret_cast<sqlite3_file *>(file + 1);
        const int rc = s_base->xOpen(s_base, name, file->real, flags, out);
        file->base.pMethods = rc == SQLITE_OK ? &s_methods : nullptr;
        return rc;
    }
    static inline sqlite3_vfs *s_base = nullptr;
    static inline std::atomic<int> s_syncs {0};
    static const sqlite3_io_methods s_methods;
    sqlite3_vfs m_vfs {};
};

#define FORWARD(name, ...) real(f)->pMethods->name(real(f), __VA_ARGS__)
const sqlite3_io_methods SyncCounter::s_methods = {
    3,
    [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); },
    [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return FORWARD(xRead, b, n, o); },
    [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return FORWARD(xWrite, b, n, o); },
    [](sqlite3_file *f, sqlite3_int64 n) { return FORWARD(xTruncate, n); },
    [](sqlite3_file *f, int flags) {
        ++s_syncs;
        return FORWARD(xSync, flags);
    },
    [](sqlite3_file *f, sqlite3_int64 *n) { return FORWARD(xFileSize, n); },
    [](sqlite3_file *f, int l) { return FORWARD(xLock, l); },
    [](sqlite3_file *f, int l) { return FORWARD(xUnlock, l); },
    [](sqlite3_file *f, int *r) { return FORWARD(xCheckReservedLock, r); },
    [](sqlite3_file *f, int op, void *a) { return FORWARD(xFileControl, op, a); },
    [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file *f, int p, int s, int e, void volatile **m) {
        return FORWARD(xShmMap, p, s, e, m);
    },
    [](sqlite3_file *f, int o, int n, int fl) { return FORWARD(xShmLock, o, n, fl); },
    [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file *f, int d) { return FORWARD(xShmUnmap, d); },
    [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return FORWARD(xFetch, o, n, p); },
    [](sqlite3_file *f, sqlite3_int64 o, void *p) { return FORWARD(xUnfetch, o, p); },
};
#undef FORWARD

QFileDevice::Permissions modeOf(const QString &path)
{
    return QFileInfo(path).permissions()
        & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

const auto kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const auto kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

} // namespace

TEST(LocalBackendStorage, TheBooksOnDiskAreReadableByTheUserAlone)
{
    QTemporaryDir home;
    struct Case
    {
        const char *what;
        bool existing;
    };
    for (const Case &c : {Case {"a new store", false}, Case {"a store of an older build", true}}) {
        SCOPED_TRACE(c.what);
        const QString folder = QDir(home.path()).filePath(QString::fromLatin1(c.what));
        const QString path = QDir(folder).filePath("torvane_local.db");
        if (c.existing) {
            QDir().mkpath(folder);
            SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                .exec("PRAGMA journal_mode = WAL; CREATE TABLE t (x)");
            QFile::setPermissions(folder,
                kOwnerFolder | QFileDevice::ReadOther | QFileDevice::ExeOther
                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
            QFile::setPermissions(
                path, kOwnerFile | QFileDevice::ReadOther | QFileDevice::ReadGroup);
        }
        cloud::LocalBackend backend(path, cloud::LocalBackend::Options {{}, true});
        backend.signUp("owner@example.com", "secret-123");
        EXPECT_EQ(modeOf(folder), kOwnerFolder);
        for (const char *suffix : {"", "-wal", "-shm"}) {
            ASSERT_TRUE(QFile::exists(path + suffix)) << suffix;
            EXPECT_EQ(modeOf(path + suffix), kOwnerFile) << suffix;
        }
    }
}

TEST(LocalBackendStorage, BooksKeptInASharedFolderLeaveTheFolderOpenToOthers)
{
    QTemporaryDir home;
    const QString shared = QDir(home.path()).filePath("shared");
    QDir().mkpath(shared);
    const auto everyone = kOwnerFolder | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    QFile::setPermissions(shared, everyone);
    const QString path = QDir(shared).filePath("bench.db");
    cloud::LocalBackend backend(path, cloud::LocalBackend::Options {{}, true});
    EXPECT_EQ(modeOf(shared), everyone);
    EXPECT_EQ(modeOf(path), kOwnerFile);
}

TEST(LocalBackendStorage, EverySavedUnitIsOnTheDiskBeforeTheCallReturns)
{
    SyncCounter counter;
    test::TestCloud cloud;
    cloud.signUp("owner@example.com");
    for (const char *name : {"Cash", "Sales"})
        db().from("accounts").insert(Row {{"account_name", name}}).execute();
    const int before = SyncCounter::syncs();
    constexpr int kVouchers = 20;
    for (int i = 0; i < kVouchers; ++i)
        TransactionService::createJournal({Row {{"account", "Cash"}, {"debitAmount", 10}},
                                              Row {{"account", "Sales"}, {"creditAmount", 10}}},
            "", QDateTime(QDate(2026, 4, 2), QTime(10, 0)), "JV", 10, 10);
    EXPECT_GE(SyncCounter::syncs() - before, kVouchers);
}

TEST(LocalBackendStorage, ResourcesStayBoundedAndSQLiteFailuresArriveAsCloudErrors)
{
    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
    cloud.signUp("owner@example.com");
    db().from("parties").insert(Row {{"name", "Alpha"}, {"rating", 7}}).execute();
    // Lists of every length share one statement; one longer than SQLite's limit on bound
    // values still works.
    for (int n = 1; n <= 600; ++n) {
        QVariantList ratings;
        for (int i = 0; i < n; ++i)
            ratings.append(i + 7);
        ASSERT_EQ(db().from("parties").select("name").in("rating", ratings).execute().size(), 1);
    }
    EXPECT_LT(cloud.backend().cachedStatements(), 50u);
    QVariantList many;
    for (int i = 0; i < 40000; ++i)
        many.append(i);
    EXPECT_EQ(db().from("parties").select("name").in("rating", many).execute().size(), 1);
    // Distinct queries without end do not grow the cache without end.
    for (int i = 0; i < 600; ++i)
        db().from("parties")
            .select("name")
            .or_(QString("rating.eq.%1").arg(i).repeated(1)
                + QString(",name.eq.n%1").arg(i).repeated(i % 7 + 1))
            .execute();
    EXPECT_LE(cloud.backend().cachedStatements(), 512u);

    // Another program holding the write lock for a moment is waited for.
    SQLite::Database other(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    QThread *release = QThread::create([&] {
        QThread::msleep(300);
        other.exec("COMMIT");
    });
    release->start();
    EXPECT_NO_THROW(db().from("parties").insert(Row {{"name", "Beta"}}).execute());
    release->wait();
    delete release;

    other.exec("DROP TABLE notes");
    try {
        db().from("notes").select("*").execute();
        ADD_FAILURE() << "a missing table read";
    } catch (const CloudError &e) {
        EXPECT_EQ(e.code(), "XX000");
        EXPECT_EQ(e.message(), "The embedded store failed: no such table: notes");
    }
}
