/*
 * Tests the permanent deletion of an organization, with the account's row count as the main
 * evidence. Each test fills a set of books, calls OrganizationDeletionService::deleteOrganization
 * and compares the rows left with the count taken before. The rule throughout is all or nothing: a
 * refusal or failure keeps every row, and success leaves none and ends the session. A requested
 * backup has to be written before any row goes.
 */
#include "services/organization/organization_deletion_service.h"

#include "cloud/client/supabase_service.h"
#include "support/deletion_books.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::fillDeletionBooks;
using test::kDeletionOrgPassword;
using test::kDeletionOwnerPassword;
using test::ownedRowsLeft;
using Status = OrganizationDeletionService::Status;

// Holds the right passwords, so a refusal in a test that uses it has some other cause.
OrganizationDeletionService::Request deletionRequest(const QString &kbzId, bool backup = false)
{
    return {kbzId, "OW1", kDeletionOrgPassword, kDeletionOwnerPassword, backup};
}

TEST(OrganizationDeletion, AWrongPasswordDeletesNothingAndSaysSo)
{
    struct Case
    {
        const char *email;
        QString organizationPassword;
        QString ownerPassword;
        Status status;
        const char *said;
    };
    // Each case has one wrong password and one right one, so the status shows which check failed.
    // An empty owner password counts as wrong and not as a check to be skipped.
    const Case cases[] = {
        {"a@example.in", "0000", kDeletionOwnerPassword, Status::WrongOrganizationPassword,
            "The organization password is not correct. Nothing was deleted."},
        {"b@example.in", kDeletionOrgPassword, "0000", Status::WrongOwnerPassword,
            "The owner password is not correct. Nothing was deleted."},
        {"c@example.in", kDeletionOrgPassword, "", Status::WrongOwnerPassword,
            "The owner password is not correct. Nothing was deleted."},
    };
    test::TestCloud cloud;
    for (const Case &c : cases) {
        // The email doubles as the organization id, which gives each case its own account and
        // books in the shared cloud.
        const QString userId = fillDeletionBooks(cloud, c.email, c.email);
        const qint64 before = ownedRowsLeft(cloud, userId);
        const auto outcome = OrganizationDeletionService::deleteOrganization(
            {c.email, "OW1", c.organizationPassword, c.ownerPassword, false});
        EXPECT_EQ(outcome.status, c.status) << c.email;
        EXPECT_EQ(outcome.message, c.said) << c.email;
        EXPECT_EQ(ownedRowsLeft(cloud, userId), before) << c.email;
        // A refusal must not sign the user out, so another attempt is possible.
        EXPECT_TRUE(SupabaseService::isAuthenticated()) << c.email;
    }
}

TEST(OrganizationDeletion, RemovesEveryRowTheAccountOwnsAndSignsOut)
{
    test::TestCloud cloud;
    // The other account is filled first so that the one to be deleted is the last to sign in.
    const QString other = fillDeletionBooks(cloud, "other@example.in", "ORG2");
    const QString userId = fillDeletionBooks(cloud, "asha@example.in", "ORG1");
    const Row overview = OrganizationDeletionService::overview("ORG1");
    EXPECT_EQ(overview.value("organizationName"), "Asha Traders");
    EXPECT_EQ(overview.value("sales").toInt(), 1);
    EXPECT_EQ(overview.value("products").toInt(), 1);
    // The overview shown before deletion must count the same rows that the deletion will remove.
    EXPECT_EQ(overview.value("rows").toLongLong(), ownedRowsLeft(cloud, userId));

    const auto outcome = OrganizationDeletionService::deleteOrganization(deletionRequest("ORG1"));
    EXPECT_EQ(outcome.status, Status::Deleted);
    EXPECT_EQ(outcome.message, "Your organization has been permanently deleted.");
    EXPECT_EQ(outcome.userId, userId);
    EXPECT_EQ(ownedRowsLeft(cloud, userId), 0);
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    // The other account's books share the database and must survive.
    EXPECT_GT(ownedRowsLeft(cloud, other), 0);
}

TEST(OrganizationDeletion, AFailurePartWayKeepsEveryRow)
{
    test::TestCloud cloud;
    const QString userId = fillDeletionBooks(cloud, "asha@example.in", "ORG1");
    const qint64 before = ownedRowsLeft(cloud, userId);
    // The hook runs after a table has been handled, so throwing at "sales" stops the work in the
    // middle. An unchanged row count then shows that what had been deleted was restored.
    OrganizationDeletionService::setAfterTableHook([](const QString &table) {
        if (table == "sales")
            throw std::runtime_error("disk full");
    });
    // The hook is static and would outlive this test, so the guard clears it however the test
    // ends.
    const auto unhook = qScopeGuard([] { OrganizationDeletionService::setAfterTableHook({}); });
    const auto outcome = OrganizationDeletionService::deleteOrganization(deletionRequest("ORG1"));
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_TRUE(outcome.message.endsWith("Nothing was deleted.")) << outcome.message.toStdString();
    EXPECT_EQ(ownedRowsLeft(cloud, userId), before);
    EXPECT_TRUE(SupabaseService::isAuthenticated());
}

TEST(OrganizationDeletion, AnAccountWithASecondOrganizationIsRefused)
{
    test::TestCloud cloud;
    const QString userId = fillDeletionBooks(cloud, "asha@example.in", "ORG1");
    // Deletion removes whatever the account owns, not just the rows of the id asked for, so ORG9
    // would be lost along with ORG1. The request is therefore refused, even with both passwords
    // right.
    db().from("organizations_metadata").insert(Row {{"kbz_id", "ORG9"}}).execute();
    const qint64 before = ownedRowsLeft(cloud, userId);
    const auto outcome = OrganizationDeletionService::deleteOrganization(deletionRequest("ORG1"));
    EXPECT_EQ(outcome.status, Status::OtherOrganizations);
    EXPECT_TRUE(outcome.message.endsWith("Nothing was deleted."));
    EXPECT_EQ(ownedRowsLeft(cloud, userId), before);
}

TEST(OrganizationDeletion, ABackupIsWrittenFirstAndOneThatFailsStopsTheDeletion)
{
    test::TestCloud cloud;
    const QString userId = fillDeletionBooks(cloud, "asha@example.in", "ORG1");
    const qint64 before = ownedRowsLeft(cloud, userId);
    // A file where the backup folder should be cannot become the folder.
    QDir().mkpath(QFileInfo(OrganizationDeletionService::backupFolder()).path());
    // Opening for writing creates an empty file. Its parent folder has to exist first, which is
    // why the path above is made.
    QFile blocker(OrganizationDeletionService::backupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto failed
        = OrganizationDeletionService::deleteOrganization(deletionRequest("ORG1", true));
    EXPECT_EQ(failed.status, Status::BackupFailed);
    EXPECT_TRUE(failed.message.endsWith("Nothing was deleted."));
    EXPECT_EQ(ownedRowsLeft(cloud, userId), before);

    // With the blocking file gone the folder can be created, so the same request now succeeds.
    ASSERT_TRUE(QFile::remove(OrganizationDeletionService::backupFolder()));
    const auto outcome
        = OrganizationDeletionService::deleteOrganization(deletionRequest("ORG1", true));
    ASSERT_EQ(outcome.status, Status::Deleted);
    EXPECT_TRUE(outcome.backupPath.startsWith(OrganizationDeletionService::backupFolder()));
    // The message shows the path with the separators of the platform, so the expected text is
    // converted the same way.
    EXPECT_TRUE(outcome.message.contains(QDir::toNativeSeparators(outcome.backupPath)));
    QFile written(outcome.backupPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The backup is a JSON object whose "tables" member maps each table name to an array of its
    // rows.
    const QJsonObject tables = QJsonDocument::fromJson(text).object().value("tables").toObject();
    EXPECT_EQ(tables.value("sales").toArray().size(), 1);
    EXPECT_EQ(tables.value("sale_items").toArray().size(), 1);
    EXPECT_EQ(
        tables.value("organizations_metadata").toArray().first()["company_name"], "Asha Traders");
    // The raw text is searched, so a password hash in any table of the backup would be found.
    EXPECT_FALSE(text.contains("$argon2id$"));
    EXPECT_EQ(ownedRowsLeft(cloud, userId), 0);
}

} // namespace
} // namespace torvane
