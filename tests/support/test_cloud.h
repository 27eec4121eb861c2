#pragma once

#include "cloud/client/cloud_client.h"
#include "cloud/local/local_backend.h"
#include "support/qt_print.h"

#include <QTemporaryDir>

#include <memory>

namespace torvane::test {

// A fresh embedded backend on its own temporary database, installed as the process's client
// for the life of this object. With TORVANE_TEST_BACKEND=rest the client speaks REST to a
// loopback fake project over that same database, so service suites run on both backends.
class FakeCloud;

class TestCloud
{
public:
    // Empty schema text: the application's own schema.
    explicit TestCloud(const QString &schemaSql = {});
    ~TestCloud();

    static QString fixtureSchema(); // tests/fixtures/cloud/schema.sql
    static QString fixturePath(const QString &relative);

    cloud::LocalBackend &backend() { return *m_backend; }
    cloud::CloudClient &client() { return *m_client; }
    QString databasePath() const;

    // Signs up (and so signs in) a new account; returns its user id.
    QString signUp(const QString &email, const QString &password = QStringLiteral("secret-123"));
    void signIn(const QString &email, const QString &password = QStringLiteral("secret-123"));
    // A new backend on the same database, as after a restart.
    void restart();

private:
    void open();

    QTemporaryDir m_dir;
    QString m_schema;
    std::shared_ptr<cloud::LocalBackend> m_backend;
    std::unique_ptr<FakeCloud> m_fake; // goes before the backend it serves
    std::shared_ptr<cloud::CloudClient> m_client;
};

} // namespace torvane::test
