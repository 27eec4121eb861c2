/*
 * Checks that chat sessions and messages behave alike whether they are kept in a hosted document
 * store or in the books' tables. The shared cases go through one helper and run twice, with the
 * fake store present or absent, while the later cases call the document service directly to look
 * at its requests, typed fields and refusals. A manual clock supplies the times, so titles, ids
 * and stored moments can be compared exactly.
 */
#include "services/assistant/firebase_chat_service.h"

#include "cloud/client/document_store_client.h"
#include "services/assistant/chat_database_helper.h"
#include "support/fake_document_store.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace torvane {
namespace {

using cloud::DocumentStoreClient;

// Each case runs on the hosted document store's fake and on the books' own tables.
class FirebaseChatServiceTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // An account is signed up for both kinds of run. The fake is created after it, and for the
        // true parameter alone.
        m_cloud.signUp("chat@example.in");
        if (GetParam())
            m_store = std::make_unique<test::FakeDocumentStore>();
    }
    ChatDatabaseHelper &chats() { return ChatDatabaseHelper::instance(); }

    test::TestCloud m_cloud;
    // Stays null in the runs on the tables. Being declared after the cloud, it is destroyed before
    // it.
    std::unique_ptr<test::FakeDocumentStore> m_store;
    test::ManualClock m_chatClock {QDateTime(QDate(2026, 3, 3), QTime(14, 5))};
};

QStringList sessionTitles(const RowList &sessions)
{
    QStringList titles;
    for (const Row &session : sessions)
        titles << session.value("title").toString();
    return titles;
}

// The suffix tells who wrote the message, "/u" for the user and "/a" for the assistant, so one
// comparison covers text, author and order.
QStringList messageTexts(const RowList &messages)
{
    QStringList texts;
    for (const Row &message : messages)
        texts << message.value("text").toString()
                + (message.value("isUser").toBool() ? "/u" : "/a");
    return texts;
}

TEST_P(FirebaseChatServiceTest, KeepsEachOrganizationsSessionsAndMessagesApart)
{
    const QString first = chats().createNewSession("org-a", &m_chatClock);
    // 60,000 ms is one minute, which moves the second title from 14:05 to 14:06. The messages are
    // then saved at one and the same instant and must still come back in the order of saving.
    m_chatClock.advance(60'000);
    const QString second = chats().createNewSession("org-b", &m_chatClock);
    chats().saveMessage("org-a", true, "Total sales dikha", first, &m_chatClock);
    chats().saveMessage("org-a", false, "💹 **Sales Summary:**", first, &m_chatClock);
    chats().saveMessage("org-b", true, "Doosri company", second, &m_chatClock);
    // The session belongs to the other organization, so this message must show neither there nor
    // in the session of org-b.
    chats().saveMessage("org-b", true, "Galat session", first, &m_chatClock);

    const RowList sessions = chats().getAllSessions("org-a");
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.first().value("session_id").toString(), first);
    EXPECT_EQ(sessions.first().value("title").toString(), "New Chat 2026-03-03 14:05");
    EXPECT_EQ(sessions.first().value("is_active"), QVariant(true));
    EXPECT_EQ(sessions.first().value("created_at").toLongLong(),
        QDateTime(QDate(2026, 3, 3), QTime(14, 5)).toMSecsSinceEpoch());
    EXPECT_EQ(messageTexts(chats().getSessionMessages(first, "org-a")),
        QStringList({"Total sales dikha/u", "💹 **Sales Summary:**/a"}));
    EXPECT_EQ(
        sessionTitles(chats().getAllSessions("org-b")), QStringList({"New Chat 2026-03-03 14:06"}));
    EXPECT_EQ(messageTexts(chats().getSessionMessages(second, "org-b")),
        QStringList({"Doosri company/u"}));
    EXPECT_TRUE(chats().getSessionMessages(second, "org-c").isEmpty());
}

TEST_P(FirebaseChatServiceTest, ReopeningReturnsToTheNewestActiveSession)
{
    EXPECT_EQ(chats().getCurrentActiveSession("org-a"), std::nullopt);
    chats().createNewSession("org-a", &m_chatClock);
    // A second apart, the two sessions have a clear newest. The one of org-b is created after both
    // and must not be returned for org-a.
    m_chatClock.advance(1000);
    const QString newest = chats().createNewSession("org-a", &m_chatClock);
    chats().createNewSession("org-b", &m_chatClock);
    EXPECT_EQ(chats().getCurrentActiveSession("org-a"), newest);
}

// The clock stands still here. Ids begin with the time in milliseconds and a dash, so what follows
// the dash has to tell them apart; otherwise the second message would take the place of the first.
TEST_P(FirebaseChatServiceTest, IdsOfOneMillisecondDiffer)
{
    const QString a = chats().createNewSession("org-a", &m_chatClock);
    const QString b = chats().createNewSession("org-a", &m_chatClock);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QString::number(m_chatClock.now().toMSecsSinceEpoch()) + "-"));
    chats().saveMessage("org-a", true, "ek", a, &m_chatClock);
    chats().saveMessage("org-a", true, "do", a, &m_chatClock);
    EXPECT_EQ(chats().getSessionMessages(a, "org-a").size(), 2);
}

TEST_P(FirebaseChatServiceTest, WithoutAnOrganizationListingsRaiseAndSavingStoresNothing)
{
    // Without an organization, listing and creating raise, while saving a message returns quietly
    // and keeps nothing.
    EXPECT_THROW(chats().getAllSessions(""), std::runtime_error);
    EXPECT_THROW(chats().createNewSession(""), std::runtime_error);
    EXPECT_NO_THROW(chats().saveMessage("", true, "kho gaya", "s1"));
    EXPECT_TRUE(chats().getSessionMessages("s1", "org-a").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirebaseChatServiceTest, ::testing::Values(true, false),
    [](const auto &info) { return info.param ? "DocumentStore" : "Tables"; });

TEST(FirebaseChatServiceDocuments, ReadsEveryPageAndWritesTypedFields)
{
    test::TestCloud cloud;
    test::FakeDocumentStore store;
    // With two documents a page, five sessions need three pages (2 + 2 + 1). A reader that stops
    // after the first would find 2.
    store.setPageSize(2);
    test::ManualClock clock(QDateTime(QDate(2026, 3, 3), QTime(14, 5)));
    for (int n = 0; n < 5; ++n)
        FirebaseChatService::createNewSession("org-a", &clock);
    EXPECT_EQ(FirebaseChatService::getAllSessions("org-a").size(), 5);

    const QJsonObject fields = store.documents("chat_sessions").first().value("fields").toObject();
    // A JSON object gives its keys in alphabetical order, so the expected list is sorted and not
    // in the order of writing.
    EXPECT_EQ(fields.keys(),
        QStringList(
            {"created_at", "is_active", "organization_id", "session_id", "title", "updated_at"}));
    EXPECT_EQ(fields.value("is_active").toObject(), DocumentStoreClient::booleanValue(true));
    EXPECT_EQ(fields.value("created_at"), fields.value("updated_at"));
    // The clock stands at a whole second, so the milliseconds are zeros, yet they must be written
    // out, with the time in UTC.
    EXPECT_TRUE(
        fields.value("created_at").toObject().value("timestampValue").toString().endsWith(".000Z"));
    const auto requests = store.requests();
    // The first request is the first creation, which sends its own document id in the query. The
    // last one is a read from the listing above, made without the charset.
    EXPECT_EQ(requests.first().method, "POST");
    EXPECT_EQ(requests.first().contentType, "application/json; charset=utf-8");
    EXPECT_TRUE(requests.first().query.startsWith("documentId="));
    EXPECT_EQ(requests.last().method, "GET");
    EXPECT_EQ(requests.last().contentType, "application/json");
}

TEST(FirebaseChatServiceDocuments, ARefusedListingIsEmptyAndARefusedCreationRaises)
{
    test::TestCloud cloud;
    test::FakeDocumentStore store;
    // Put into the store directly, so reading does not depend on the service's own writing. It has
    // no update time and must be readable without one.
    store.addDocument("chat_sessions", "s1",
        QJsonObject {{"session_id", DocumentStoreClient::stringValue("s1")},
            {"organization_id", DocumentStoreClient::stringValue("org-a")},
            {"title", DocumentStoreClient::stringValue("Purani")},
            {"is_active", DocumentStoreClient::booleanValue(true)},
            {"created_at", DocumentStoreClient::timestampValue("2026-01-01T00:00:00.000Z")}});
    // Shows that the session can be read before the refusal, so the empty lists below come from
    // the 403 and not from missing data.
    EXPECT_EQ(FirebaseChatService::getCurrentActiveSession("org-a"), QString("s1"));

    store.refuseWith(403);
    EXPECT_TRUE(FirebaseChatService::getAllSessions("org-a").isEmpty());
    EXPECT_TRUE(FirebaseChatService::getSessionMessages("s1", "org-a").isEmpty());
    // Reading may end in an empty list, but a session that was not stored must not yield an id, so
    // creation raises.
    EXPECT_THROW(FirebaseChatService::createNewSession("org-a"), std::exception);
}

} // namespace
} // namespace torvane
