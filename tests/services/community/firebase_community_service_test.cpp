/*
 * Runs the community chat service against a fake document store and a test cloud that supplies the
 * accounts. The fixture's tests sign an account in, which also registers its token with the store,
 * then send, read or delete messages and check the outcome through the service and in what the
 * store holds or received. A hand-driven clock supplies the time from which message ids are made,
 * so it must be moved on between two messages that are both meant to be stored.
 */
#include "services/community/firebase_community_service.h"

#include "cloud/client/document_store_client.h"
#include "cloud/client/supabase_service.h"
#include "support/fake_document_store.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using cloud::DocumentStoreClient;
using Community = FirebaseCommunityService;

const QString kCommunityMessages = QStringLiteral("community_messages");

// Three accounts on the store's fake, which holds the collection to its author rules.
class CommunityStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_store.guardByAuthor(kCommunityMessages);
        // Creating an account also signs it in, so third is the current one when this ends; the
        // tests therefore begin by signing in the account they need.
        asha = account("asha@example.in", true);
        ravi = account("ravi@example.in", true);
        third = account("third@example.in", true);
    }

    // Signs the account in (up the first time) and lets the store's fake know its token.
    QString account(const char *email, bool create = false)
    {
        const QString id = create ? m_cloud.signUp(email) : (m_cloud.signIn(email), QString());
        // Read after the sign-in, so the token registered with the fake is the one the following
        // requests carry.
        const auto session = SupabaseService::getCurrentSession();
        m_store.addAccount(session->accessToken, session->user.id);
        return session->user.id;
    }

    QStringList texts(const QString &channel)
    {
        QStringList out;
        for (const Row &message : Community::getMessages(channel))
            out << message.value("message").toString();
        return out;
    }

    test::TestCloud m_cloud;
    test::FakeDocumentStore m_store;
    test::ManualClock m_communityClock {QDateTime(QDate(2026, 3, 3), QTime(14, 5), Qt::UTC)};
    QString asha, ravi, third;
};

TEST_F(CommunityStore, SendingWritesTheSevenFieldsAsTheSignedInAccountWithItsToken)
{
    account("asha@example.in");
    // A recipient is passed although the channel is not the personal one; the count of seven
    // fields below shows that it is left out.
    const auto sent = Community::sendMessage(
        "  Namaste sabko ", "zamko_team", "Asha Traders", "Asha", "ignored", &m_communityClock);
    ASSERT_TRUE(sent);
    const QString id = QString::number(m_communityClock.now().toMSecsSinceEpoch());
    EXPECT_EQ(sent->value("id").toString(), id);

    const auto request = m_store.requests().last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query, "documentId=" + id + "&key=fake-store-key");
    EXPECT_EQ(request.authorization,
        "Bearer " + SupabaseService::getCurrentSession()->accessToken.toUtf8());
    const QStringList order {
        "id", "message", "user_id", "user_name", "organization_name", "message_type", "timestamp"};
    // indexOf gives -1 for a name that is absent, which fails the comparison here just like a name
    // out of order. The opening quote in the pattern keeps "id" from matching inside "user_id".
    qsizetype last = -1;
    for (const QString &name : order) {
        const qsizetype at = request.body.indexOf('"' + name.toUtf8() + "\":{");
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    const QJsonObject fields
        = QJsonDocument::fromJson(request.body).object().value("fields").toObject();
    EXPECT_EQ(fields.size(), 7);
    // The store wraps each value in an object naming its type, so texts are read from stringValue
    // and the time from timestampValue.
    const auto text = [&](const char *name) {
        return fields.value(name).toObject().value("stringValue").toString();
    };
    EXPECT_EQ(text("id"), id);
    EXPECT_EQ(text("message"), "  Namaste sabko ");
    EXPECT_EQ(text("user_id"), asha);
    EXPECT_EQ(text("user_name"), "Asha");
    EXPECT_EQ(text("organization_name"), "Asha Traders");
    EXPECT_EQ(text("message_type"), "zamko_team");
    EXPECT_EQ(fields.value("timestamp").toObject().value("timestampValue").toString(),
        "2026-03-03T14:05:00.000Z");

    EXPECT_FALSE(Community::sendMessage(
        "twice", "zamko_team", "Asha Traders", "Asha", {}, &m_communityClock))
        << "an id taken in the same millisecond is refused";
}

TEST_F(CommunityStore, NoAccountPostsOrDeletesAsAnother)
{
    account("asha@example.in");
    ASSERT_TRUE(Community::sendMessage(
        "mera", "zamko_team", "Asha Traders", "Asha", {}, &m_communityClock));
    const QString id = QString::number(m_communityClock.now().toMSecsSinceEpoch());
    // Goes to the store directly, past the service, with Asha's token and Ravi's id as author, to
    // show that the store itself refuses a forged author.
    auto store = *DocumentStoreClient::fromSettings();
    store.setAccessToken(SupabaseService::getCurrentSession()->accessToken);
    EXPECT_THROW(store.create(kCommunityMessages, "forged",
                     {{"user_id", DocumentStoreClient::stringValue(ravi)},
                         {"message_type", DocumentStoreClient::stringValue("zamko_team")}}),
        cloud::DocumentStoreError);

    account("ravi@example.in");
    EXPECT_FALSE(Community::deleteMessage(id));
    // Counted after Ravi's refused delete, so the comparison covers the empty id alone.
    const auto before = m_store.requests().size();
    EXPECT_FALSE(Community::deleteMessage(""));
    EXPECT_EQ(m_store.requests().size(), before) << "an empty id sends nothing";
    EXPECT_EQ(m_store.documents(kCommunityMessages).size(), 1);

    account("asha@example.in");
    EXPECT_TRUE(Community::deleteMessage(id));
    EXPECT_TRUE(m_store.documents(kCommunityMessages).isEmpty());
    EXPECT_FALSE(Community::deleteMessage(id)) << "already gone";
}

TEST_F(CommunityStore, APersonalMessageReachesItsTwoMembersOnly)
{
    account("asha@example.in");
    ASSERT_TRUE(Community::sendMessage("sirf Ravi ke liye", Community::personalChannel,
        "Asha Traders", "Asha", ravi, &m_communityClock));
    // Moves the id on by 1000 ms; at the same millisecond the second message would be refused.
    m_communityClock.advance(1000);
    ASSERT_TRUE(Community::sendMessage(
        "sab ke liye", "zamko_team", "Asha Traders", "Asha", {}, &m_communityClock));
    EXPECT_EQ(texts(Community::personalChannel), QStringList({"sirf Ravi ke liye"}));

    account("ravi@example.in");
    EXPECT_EQ(texts(Community::personalChannel), QStringList({"sirf Ravi ke liye"}));
    EXPECT_EQ(
        Community::getMessages(Community::personalChannel).first().value("recipient_id"), ravi);

    // The third account is neither sender nor recipient. That it can still read the team channel
    // shows its empty personal list is not caused by a token the store rejects.
    account("third@example.in");
    EXPECT_TRUE(texts(Community::personalChannel).isEmpty());
    EXPECT_EQ(texts("zamko_team"), QStringList({"sab ke liye"}));
    auto store = *DocumentStoreClient::fromSettings();
    store.setAccessToken(SupabaseService::getCurrentSession()->accessToken);
    EXPECT_THROW(store.query(kCommunityMessages, {{"message_type", Community::personalChannel}}),
        cloud::DocumentStoreError)
        << "the store refuses a query that would hand over others' personal messages";
}

TEST_F(CommunityStore, EveryPageIsReadAndARefusalReadsEmpty)
{
    // Five messages at two per page make three pages: 2, 2 and 1.
    m_store.setPageSize(2);
    account("asha@example.in");
    for (int n = 0; n < 5; ++n) {
        m_communityClock.advance(10);
        ASSERT_TRUE(Community::sendMessage(
            QString::number(n), "zamko_support", "Asha Traders", "Asha", {}, &m_communityClock));
    }
    EXPECT_EQ(texts("zamko_support"), QStringList({"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(texts("zamko_team").isEmpty());

    // The messages are still stored, so the empty list comes from the refusal, which the service
    // turns into no messages rather than an exception.
    m_store.refuseWith(403);
    EXPECT_TRUE(texts("zamko_support").isEmpty());
}

// Stands outside the fixture because that one signs accounts in. Not a single request may reach
// the store.
TEST(CommunityStoreWithoutAccount, ReadsNothingAndSendsNothing)
{
    test::TestCloud cloud;
    test::FakeDocumentStore store;
    EXPECT_TRUE(Community::getMessages("zamko_team").isEmpty());
    EXPECT_FALSE(Community::sendMessage("koi nahi", "zamko_team", "X", "Y"));
    EXPECT_TRUE(store.requests().isEmpty());
}

} // namespace
} // namespace torvane
