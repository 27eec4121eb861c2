/*
 * Checks the chat client against a fake completion service: which question it picks from a
 * conversation, the exact request it sends, how replies turn into text or a typed error, and when
 * it must stay silent. Conversations are lists of rows made by chatLine, and chatFailure turns a
 * thrown ChatServiceError into a value that can be compared. A request leaves only when an
 * endpoint is set up, which the fake does while a test holds it, and the signed-in account has
 * agreed.
 */
#include "services/assistant/tirel_cloud_service.h"

#include "services/assistant/chat_consent.h"
#include "services/assistant/chat_service_error.h"
#include "support/fake_chat_completion.h"
#include "support/test_cloud.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace torvane {
namespace {

using test::FakeChatCompletion;

Row chatLine(const QVariant &text, const QVariant &isUser)
{
    // Both values are variants so that a case can pass the wrong type for isUser. An invalid text
    // leaves the key out altogether, which differs from storing a blank text.
    Row row {{"isUser", isUser}};
    if (text.isValid())
        row.insert("text", text);
    return row;
}

std::optional<ChatServiceError::Kind> chatFailure(const RowList &entries, QString *answer = nullptr)
{
    // An empty result means success, and only then is the answer written. After a failure the
    // caller's string keeps what it held. Exceptions of other types are not caught, so they fail
    // the test.
    try {
        const QString text = TirelCloudService::getCloudResponse(entries);
        if (answer)
            *answer = text;
        return std::nullopt;
    } catch (const ChatServiceError &error) {
        return error.kind();
    }
}

TEST(TirelCloudService, SendsThePersonaAndTheQuestionWithTwoHeaders)
{
    test::TestCloud cloud;
    FakeChatCompletion fake;
    ChatConsent::grant();
    QString answer;
    // The blanks around the question must be gone in the body checked below.
    EXPECT_EQ(chatFailure({chatLine("  Kaise ho?  ", true)}, &answer), std::nullopt);
    EXPECT_EQ(answer, "Fake answer");

    ASSERT_EQ(fake.requests().size(), 1);
    const FakeChatCompletion::Request request = fake.requests().first();
    EXPECT_EQ(request.path, "/openai/deployments/gpt-4.1/chat/completions");
    EXPECT_EQ(request.query, "api-version=2024-02-15-preview");
    EXPECT_EQ(request.headers.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.headers.value("api-key"), "fake-chat-key");
    // The body is compared byte by byte, so key order matters. QJsonObject would sort the keys and
    // put content before role, hence the text is joined by hand. Only the persona goes through
    // QJsonDocument for its escaping: mid(5) cuts the leading {"c": and chopped(1) the closing
    // brace, leaving the quoted string.
    const QByteArray expected = "{\"messages\":[{\"role\":\"system\",\"content\":"
        + QJsonDocument(QJsonObject {{"c", TirelCloudService::personaPrompt}})
              .toJson(QJsonDocument::Compact)
              .mid(5)
              .chopped(1)
        + "},{\"role\":\"user\",\"content\":\"Kaise "
          "ho?\"}],\"max_tokens\":300,\"temperature\":0.8}";
    EXPECT_EQ(request.body, expected);
}

TEST(TirelCloudService, ChoosesTheLastUsableUserQuestion)
{
    struct Case
    {
        const char *label;
        RowList entries;
        QString question;
    };
    // The search runs from the end and skips entries that are blank, lack a text or are not the
    // user's. Only a real boolean true marks a user entry; the text "true" and the number 1 do
    // not. With nothing usable the question is "Hello". Trimming touches the ends and leaves
    // double blanks inside.
    const Case cases[] = {
        {"empty list", {}, "Hello"},
        {"no user entry", {chatLine("Instruction", false)}, "Hello"},
        {"blank last user entry", {chatLine("pehla", true), chatLine("   ", true)}, "pehla"},
        {"assistant entry last", {chatLine("sawal", true), chatLine("jawab", false)}, "sawal"},
        {"isUser as text", {chatLine("asli", true), chatLine("nakli", "true")}, "asli"},
        {"isUser as number", {chatLine("asli", true), chatLine("nakli", 1)}, "asli"},
        {"no text", {chatLine("asli", true), chatLine(QVariant(), true)}, "asli"},
        {"inner blanks kept", {chatLine("\t kal  ka  hisaab \n", true)}, "kal  ka  hisaab"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TirelCloudService::chooseQuestion(c.entries), c.question) << c.label;
}

TEST(TirelCloudService, AnswersEachReplyOfTheServiceAsItsKindSays)
{
    test::TestCloud cloud;
    FakeChatCompletion fake;
    // Kept short so that the "late" case runs into the timeout quickly.
    FakeChatCompletion::setTimeout(300);
    ChatConsent::grant();
    struct Case
    {
        const char *label;
        FakeChatCompletion::Answer answer;
        std::optional<ChatServiceError::Kind> failure;
        QString text;
    };
    // Error statuses 429 and 500 come back as an ordinary answer holding the apology, whereas a
    // 200 with an unusable body or a reply that is too late is thrown as an error.
    const Case cases[] = {
        {"answer", FakeChatCompletion::reply("Sab badhiya! 😎"), std::nullopt, "Sab badhiya! 😎"},
        {"rate limit", {429, "{}"}, std::nullopt, TirelCloudService::apologyText},
        {"server error", {500, "oops"}, std::nullopt, TirelCloudService::apologyText},
        {"empty choices", {200, "{\"choices\":[]}"}, ChatServiceError::Kind::BadReply, {}},
        {"not JSON", {200, "<html>"}, ChatServiceError::Kind::BadReply, {}},
        {"content not text", {200, "{\"choices\":[{\"message\":{\"content\":5}}]}"},
            ChatServiceError::Kind::BadReply, {}},
        {"late", {200, {}, true}, ChatServiceError::Kind::TimedOut, {}},
    };
    for (const Case &c : cases) {
        fake.answer(c.answer);
        // Declared inside the loop so that a failing case is compared with an empty string and not
        // with the previous answer.
        QString answer;
        EXPECT_EQ(chatFailure({chatLine("Hi", true)}, &answer), c.failure) << c.label;
        EXPECT_EQ(answer, c.text) << c.label;
    }
}

TEST(TirelCloudService, SendsNothingWithoutAnEndpointOrAgreement)
{
    test::TestCloud cloud;
    EXPECT_FALSE(TirelCloudService::isConfigured());
    // Agreement is missing here as well, so this also fixes the order: the endpoint is checked
    // before the consent.
    EXPECT_EQ(chatFailure({chatLine("Hi", true)}), ChatServiceError::Kind::NotConfigured);

    FakeChatCompletion fake;
    EXPECT_EQ(chatFailure({chatLine("Hi", true)}), ChatServiceError::Kind::NotAllowed);
    EXPECT_TRUE(fake.requests().isEmpty());

    // Agreement is per account: another account is asked again.
    ChatConsent::grant();
    // Signing up switches the current account, and the consent just granted stays with the earlier
    // one.
    cloud.signUp("dusra@example.in");
    EXPECT_EQ(chatFailure({chatLine("Hi", true)}), ChatServiceError::Kind::NotAllowed);
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST(TirelCloudService, NeverWritesTheKeyOrTheExchangeToTheConsole)
{
    test::TestCloud cloud;
    FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(FakeChatCompletion::reply("gupt jawab"));
    // A Qt message handler is a plain function pointer, so the lambda cannot capture anything; a
    // static list is reachable without a capture. It outlives the test body, hence the clear() for
    // repeated runs.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; });
    TirelCloudService::getCloudResponse({chatLine("gupt sawal", true)});
    // The handler is process-wide and swallows output, so the former one is put back before any
    // check reports.
    qInstallMessageHandler(previous);
    // Exactly the ten progress lines are expected; an extra line of any kind fails, even if it
    // holds nothing private.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.first(), "🤖 CALLING TIREL AI - 1/10");
    EXPECT_EQ(lines.last(), "🤖 CALLING TIREL AI - 10/10");
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains("fake-chat-key") || line.contains("gupt")) << line.toStdString();
}

} // namespace
} // namespace torvane
