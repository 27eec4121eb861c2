/*
 * Exercises the file-backed secret store through its static calls: values read back unchanged, a
 * key that was not written reads as nullopt, and one key can go while the others stay. The tests
 * share the single file at filePath(), so the first one deletes it before writing.
 */
#include "core/secret_store.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using torvane::SecretStore;

TEST(SecretStore, KeepsSecretsInAFileOnlyTheUserCanRead)
{
    ASSERT_FALSE(SecretStore::usesKeychain());
    // With no file left from earlier, the first write has to create it, so the mode checked below
    // is the store's own choice.
    QFile::remove(SecretStore::filePath());
    ::umask(0022); // a permissive mask must not widen the file

    ASSERT_TRUE(SecretStore::write("session", "token-1"));
    ASSERT_TRUE(SecretStore::write("profile", "täken, \"quoted\""));
    EXPECT_EQ(SecretStore::read("session"), QString("token-1"));
    EXPECT_EQ(SecretStore::read("profile"), QString("täken, \"quoted\""));
    EXPECT_EQ(SecretStore::read("missing"), std::nullopt);

    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(SecretStore::filePath()).constData(), &info), 0);
    // The mask 0777 drops the file type bits; 0600 leaves read and write to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    ASSERT_TRUE(SecretStore::write("session", "token-2"));
    EXPECT_EQ(SecretStore::read("session"), QString("token-2"));
    ASSERT_EQ(::stat(QFile::encodeName(SecretStore::filePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_FALSE(QFileInfo::exists(SecretStore::filePath() + ".tmp"));
}

TEST(SecretStore, RemovesOneKeyAndKeepsTheOthers)
{
    ASSERT_TRUE(SecretStore::write("a", "1"));
    ASSERT_TRUE(SecretStore::write("b", "2"));
    EXPECT_TRUE(SecretStore::remove("a"));
    // Removing an absent key counts as success.
    EXPECT_TRUE(SecretStore::remove("never-written"));
    EXPECT_EQ(SecretStore::read("a"), std::nullopt);
    EXPECT_EQ(SecretStore::read("b"), QString("2"));
}
