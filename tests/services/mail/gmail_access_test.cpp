/*
 * Checks reading and sending mail through the Gmail API: turning message JSON into records,
 * finding the body, composing outgoing text, and signing in. The parsing and composing tests work
 * on plain values, while the mailbox tests talk to a fake mail service that records the requests
 * it receives. Sign-in state sits behind static GmailOAuthHelper calls, so the fixture must
 * exchange a code before a test can fetch or send, and the signed-out test clears that state
 * first.
 */
#include "services/mail/gmail_access.h"

#include "services/mail/gmail_oauth_helper.h"
#include "support/fake_mail_service.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

// Gmail carries body data in the URL-safe base64 alphabet, with - and _ in place of + and /, so
// test bodies have to be encoded the same way.
QString mailData(const QByteArray &text)
{
    return QString::fromLatin1(text.toBase64(QByteArray::Base64UrlEncoding));
}

QJsonObject mailPart(const char *type, const QByteArray &text, const char *filename = "")
{
    return {{"mimeType", type}, {"filename", filename},
        {"body", QJsonObject {{"data", mailData(text)}}}};
}

TEST(GmailAccess, ReadsHeadersFlagsAndTheFirstPlainPart)
{
    // The html part stands before the plain one, to show that the body is chosen by type, not
    // position. Subject occurs twice in different case: header names match regardless of case, and
    // the later value wins.
    const QJsonObject message {{"id", "m1"}, {"internalDate", "1700000000000"},
        {"labelIds", QJsonArray {"UNREAD", "STARRED"}}, {"snippet", "Bill attached"},
        {"payload",
            QJsonObject {
                {"headers",
                    QJsonArray {QJsonObject {{"name", "Subject"}, {"value", "First"}},
                        QJsonObject {{"name", "FROM"}, {"value", "Ravi <ravi@example.in>"}},
                        QJsonObject {{"name", "subject"}, {"value", "Second"}}}},
                {"parts",
                    QJsonArray {mailPart("text/html", "<b>html</b>"),
                        mailPart("text/plain", "Namaste"),
                        mailPart("application/pdf", "%PDF", "")}}}}};
    const Row record = GmailAccess::parseEmailData(message);
    EXPECT_EQ(record.value("subject").toString(), "Second");
    EXPECT_EQ(record.value("from").toString(), "Ravi <ravi@example.in>");
    EXPECT_EQ(record.value("to").toString(), "");
    EXPECT_EQ(record.value("body").toString(), "Namaste");
    EXPECT_FALSE(record.value("isRead").toBool());
    EXPECT_TRUE(record.value("isStarred").toBool());
    EXPECT_FALSE(record.value("isImportant").toBool());
    EXPECT_FALSE(record.value("hasAttachments").toBool()) << "a filename \"\" is no attachment";
    // internalDate arrives as a string of milliseconds since the epoch, and must keep its full
    // value.
    EXPECT_EQ(record.value("timestamp").toDateTime().toMSecsSinceEpoch(), 1700000000000);

    const Row plain = GmailAccess::parseEmailData(QJsonObject {{"id", "m2"}});
    EXPECT_TRUE(plain.value("isRead").toBool()) << "no labels read as read";
}

TEST(GmailAccess, FindsTheBodyWhereTheMessageKeepsIt)
{
    // Only one level of parts is searched, so plain text nested inside a multipart part gives an
    // empty body. Data that fails to decode, or decodes to bytes that are not UTF-8, gives an
    // empty body too, instead of garbled text. A single html part is returned with its markup.
    const struct Case
    {
        const char *name;
        QJsonObject payload;
        const char *body;
    } cases[] {
        {"single html part", mailPart("text/html", "<p>Hi</p>"), "<p>Hi</p>"},
        {"nested plain part",
            {{"mimeType", "multipart/mixed"},
                {"parts",
                    QJsonArray {QJsonObject {{"mimeType", "multipart/alternative"},
                        {"parts", QJsonArray {mailPart("text/plain", "deep")}}}}}},
            ""},
        {"undecodable", {{"body", QJsonObject {{"data", "**not base64**"}}}}, ""},
        {"not utf-8", {{"body", QJsonObject {{"data", mailData("\xff\xfe")}}}}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GmailAccess::extractBody(c.payload), c.body) << c.name;
    EXPECT_TRUE(GmailAccess::hasAttachments(
        {{"parts", QJsonArray {mailPart("application/pdf", "%PDF", "bill.pdf")}}}));
}

TEST(GmailAccess, TheOutgoingTextIsSixLinesAndRefusesLineBreaksInHeaders)
{
    EXPECT_EQ(GmailAccess::outgoingText("ravi@example.in", "Bill", "Namaste"),
        "From: me\nTo: ravi@example.in\nSubject: Bill\nContent-Type: text/plain; charset=UTF-8\n"
        "\nNamaste\n");
    // Headers are limited to ASCII, so another script is wrapped as a base64 encoded word. The
    // line at index 2 is the subject, after From and To.
    EXPECT_EQ(GmailAccess::outgoingText("a@b.in", "बिल", "x").split('\n').at(2),
        "Subject: =?UTF-8?B?" + QString("बिल").toUtf8().toBase64() + "?=");
    // A line break inside a header value would start a new header, here adding a Bcc recipient, so
    // the text is refused rather than cleaned up.
    EXPECT_THROW(
        GmailAccess::outgoingText("a@b.in\nBcc: all@b.in", "Bill", "x"), std::invalid_argument);
    EXPECT_THROW(GmailAccess::outgoingText("a@b.in", "Re: Bill\r\nBcc: all@b.in", "x"),
        std::invalid_argument);
}

// Gives its tests a signed-in mailbox. The fake service is a member, so it exists before SetUp
// runs and is new for each test.
class GmailMailbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The answer has to be queued before the exchange asks for it. The refresh token matters
        // as well, since the refused-token test depends on a refresh being possible.
        m_mail.queueTokenAnswer(
            200, {{"access_token", "access-1"}, {"refresh_token", "refresh-1"}});
        ASSERT_TRUE(GmailOAuthHelper::exchangeCodeForToken("code"));
    }
    test::FakeMailService m_mail;
};

TEST_F(GmailMailbox, ListsBySearchAndSendsPaddedUrlSafeText)
{
    // Message b has a date that is not a number, which makes it unreadable; the other two must
    // still come through, in order.
    m_mail.setMessages({QJsonObject {{"id", "a"}, {"internalDate", "1"}},
        QJsonObject {{"id", "b"}, {"internalDate", "nonsense"}},
        QJsonObject {{"id", "c"}, {"internalDate", "3"}}});
    const RowList records = GmailAccess::fetchEmails(10, "in:sent");
    ASSERT_EQ(records.size(), 2) << "an unreadable message is left out";
    EXPECT_EQ(records.at(1).value("id").toString(), "c");
    const auto requests = m_mail.requests();
    // A fetch makes one list request and then one for each of the three messages, so the list
    // request is fourth from the end.
    EXPECT_EQ(requests.at(requests.size() - 4).query, "maxResults=10&q=in%3Asent");
    GmailAccess::fetchEmails(5, "");
    // The earlier copy's size is the index of the first request made after it, which is the new
    // list call. An empty search leaves q out completely.
    EXPECT_EQ(m_mail.requests().at(requests.size()).query, "maxResults=5");

    ASSERT_TRUE(GmailAccess::sendEmail("ravi@example.in", "Bill", "ok?"));
    const QString raw
        = QJsonDocument::fromJson(m_mail.requests().last().body).object().value("raw").toString();
    // The text is 88 bytes, one more than a multiple of 3, so its base64 form must end in padding.
    EXPECT_TRUE(raw.endsWith('=')) << "padded";
    EXPECT_FALSE(raw.contains('+') || raw.contains('/'));
    EXPECT_EQ(QByteArray::fromBase64(raw.toLatin1(), QByteArray::Base64UrlEncoding).count('\n'), 6);
}

TEST_F(GmailMailbox, ARefusedTokenIsRefreshedOnceThenTheFetchFails)
{
    m_mail.refuseEveryToken();
    // Remembers how many requests signing in took, so that the paths below cover the fetch alone.
    const auto before = m_mail.requests().size();
    try {
        GmailAccess::fetchEmails(10, "in:inbox");
        FAIL() << "no failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Authentication failed");
    }
    QStringList paths;
    for (qsizetype i = before; i < m_mail.requests().size(); ++i)
        paths << m_mail.requests().at(i).path;
    // The refused list call leads to one refresh and one retry. When the retry is refused as well,
    // the fetch gives up instead of looping.
    EXPECT_EQ(paths,
        QStringList({"/gmail/v1/users/me/messages", "/token", "/gmail/v1/users/me/messages"}));
}

TEST(GmailAccessSignedOut, FetchAndSendSayToSignInFirst)
{
    test::FakeMailService mail;
    // Another test in the same process may have left a sign-in behind, which would let the calls
    // below go ahead.
    GmailOAuthHelper::clearAuthentication();
    EXPECT_THROW(GmailAccess::fetchEmails(10, ""), std::runtime_error);
    EXPECT_THROW(GmailAccess::sendEmail("a@b.in", "x", "y"), std::runtime_error);
    // Both calls must fail before anything is sent, not after the service turns them down.
    EXPECT_TRUE(mail.requests().isEmpty());
}

} // namespace
} // namespace torvane
