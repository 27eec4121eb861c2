#include "support/test_cloud.h"

#include "cloud/supabase_service.h"

#include <QDir>
#include <QFile>

namespace torvane::test {

TestCloud::TestCloud(const QString &schemaSql)
    : m_schema(schemaSql)
{
    open();
}

TestCloud::~TestCloud()
{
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
    m_backend.reset();
    m_backend = std::make_shared<cloud::LocalBackend>(
        databasePath(), cloud::LocalBackend::Options {m_schema, true});
    m_client = std::make_shared<cloud::CloudClient>(m_backend);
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
