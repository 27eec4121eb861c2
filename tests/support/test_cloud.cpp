#include "support/test_cloud.h"

#include "cloud/client/supabase_service.h"
#include "cloud/rest/rest_backend.h"
#include "support/fake_cloud/fake_cloud.h"
#include "support/test_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThreadPool>

namespace torvane::test {

namespace {

// Building the tables, indexes and triggers costs a case more than most of its own work, so each
// schema is built once a process into an empty store and every case starts from a copy of it,
// which opens as books already laid out.
QString emptyStore(const QString &schemaSql)
{
    static QHash<QString, QString> stores;
    if (const auto it = stores.constFind(schemaSql); it != stores.cend())
        return *it;
    const QString path = QDir(TestHome::processPath())
                             .filePath(QStringLiteral("empty-store-%1.db").arg(stores.size()));
    cloud::LocalBackend(path, cloud::LocalBackend::Options {schemaSql, true});
    return *stores.insert(schemaSql, path);
}

} // namespace

TestCloud::TestCloud(const QString &schemaSql)
    : m_schema(schemaSql)
{
    open();
}

TestCloud::~TestCloud()
{
    // A screen's background work may still be reading this store: gtest destroys the fixture
    // before the case's own clean-up waits for the pool.
    QThreadPool::globalInstance()->waitForDone();
    SupabaseService::installClient(nullptr);
}

QString TestCloud::fixturePath(const QString &relative)
{
    return QDir(QStringLiteral(TORVANE_TEST_FIXTURES)).filePath(relative);
}

QString TestCloud::fixtureSchema()
{
    QFile file(fixturePath(QStringLiteral("cloud/schema.sql")));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString TestCloud::databasePath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("torvane_local.db"));
}

void TestCloud::open()
{
    m_client.reset();
    m_fake.reset();
    m_backend.reset();
    if (!QFileInfo::exists(databasePath()))
        QFile::copy(emptyStore(m_schema), databasePath());
    m_backend = std::make_shared<cloud::LocalBackend>(
        databasePath(), cloud::LocalBackend::Options {m_schema, true});
    if (qEnvironmentVariable("TORVANE_TEST_BACKEND") == QStringLiteral("rest")) {
        m_fake = std::make_unique<FakeCloud>(*m_backend);
        cloud::RestBackend::Options options {m_fake->url(), FakeCloud::anonKey()};
        options.schemaSql = m_schema;
        m_client
            = std::make_shared<cloud::CloudClient>(std::make_shared<cloud::RestBackend>(options));
    } else {
        m_client = std::make_shared<cloud::CloudClient>(m_backend);
    }
    SupabaseService::installClient(m_client);
}

QString TestCloud::signUp(const QString &email, const QString &password)
{
    return m_client->signUp(email, password).user->id;
}

void TestCloud::signIn(const QString &email, const QString &password)
{
    m_client->signIn(email, password);
}

void TestCloud::restart()
{
    SupabaseService::installClient(nullptr);
    open();
}

} // namespace torvane::test
