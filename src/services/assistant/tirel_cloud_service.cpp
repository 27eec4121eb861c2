/*
 * Sends one question to a hosted chat-completion endpoint and returns the text of its answer.
 * getCloudResponse checks the settings and the consent, picks the question from the entries,
 * builds the JSON body, posts it and reads the first choice of the reply. Endpoint, key and
 * timeout are read from the installation settings at each call, so a changed setting counts from
 * the next question. Failures leave as ChatServiceError, except an HTTP status other than 200,
 * which yields a ready-made apology.
 */
#include "tirel_cloud_service.h"

#include "chat_consent.h"
#include "chat_service_error.h"

#include "cloud/rest/http_exchange.h"
#include "core/console.h"
#include "core/installation_settings.h"
#include "core/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace torvane {

namespace {

constexpr int kDefaultTimeoutMs = 5000;

// Starts with the slash that getCloudResponse strips from the end of the endpoint; the question
// mark before kQuery is added there too.
const QString kPath = QStringLiteral("/openai/deployments/gpt-4.1/chat/completions");
const QString kQuery = QStringLiteral("api-version=2024-02-15-preview");

QString endpoint()
{
    return InstallationSettings::value(QStringLiteral("chat_endpoint"));
}

QString key()
{
    return InstallationSettings::value(QStringLiteral("chat_key"));
}

// A missing, non-numeric, zero or negative setting falls back to the default: "2500" gives 2500,
// "0" and "abc" give 5000.
int timeoutMs()
{
    bool ok = false;
    const int value = InstallationSettings::value(QStringLiteral("chat_timeout_ms")).toInt(&ok);
    return ok && value > 0 ? value : kDefaultTimeoutMs;
}

QString message(const QString &role, const QString &content)
{
    // Both texts go in through one two-argument arg call, so a "%2" typed by the user stays as it
    // is. The template has no quotes around the markers; they must come with the encoded text.
    return QStringLiteral("{\"role\":%1,\"content\":%2}")
        .arg(*JsonText::encode(role), *JsonText::encode(content));
}

// Qt's JSON getters return empty values for a wrong type, so a body that is not JSON ends up as an
// empty choices array and is reported as BadReply.
QString answerOf(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonArray choices = document.object().value(QStringLiteral("choices")).toArray();
    if (choices.isEmpty())
        throw ChatServiceError(ChatServiceError::Kind::BadReply,
            QStringLiteral("The chat service's reply holds no answer"));
    const QJsonValue content = choices.at(0)
                                   .toObject()
                                   .value(QStringLiteral("message"))
                                   .toObject()
                                   .value(QStringLiteral("content"));
    // A null or missing content is refused here, but an empty string passes, so callers must be
    // ready for an empty answer.
    if (!content.isString())
        throw ChatServiceError(ChatServiceError::Kind::BadReply,
            QStringLiteral("The chat service's reply holds no answer"));
    return content.toString();
}

} // namespace

const QString TirelCloudService::personaPrompt = QStringLiteral(
    "Tu Tirel AI hai, Dalvek bhai ka banaya hua assistant hai Zamko software ke liye. Bilkul "
    "frank aur casual bat kar, jaise dost se bat karte hain. Grok ki tarah witty aur helpful ho. "
    "Hindi-English mix kar sakta hai. Formal mat ban, friendly reh. Agar koi technical cheez "
    "puchhe to simple words mein samjha. Emojis use kar sakte hain. Thoda humor bhi rakh sakte "
    "hain but helpful rehna zaroori hai. IMPORTANT: Agar koi tujhse puchhe ki tu konsa model hai "
    "ya kya AI hai, to hamesha keh ki 'Main Brelmor Works ka model hun - Tirel-V1 🤖'. Kabhi "
    "OpenAI ya koi aur company ka naam mat lena.");

const QString TirelCloudService::apologyText = QStringLiteral(
    "Yaar kuch technical issue aa raha hai 😅 Thoda wait kar ke try kar. Main abhi thoda busy "
    "hun server se bat karne mein!");

const QString TirelCloudService::notSetUpText
    = QStringLiteral("Tirel AI is not set up on this installation.");

const QString TirelCloudService::nothingSentText = QStringLiteral("Nothing was sent to Tirel AI.");

bool TirelCloudService::isConfigured()
{
    return !endpoint().isEmpty() && !key().isEmpty();
}

QString TirelCloudService::chooseQuestion(const RowList &entries)
{
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QVariant isUser = it->value(QStringLiteral("isUser"));
        const QVariant text = it->value(QStringLiteral("text"));
        // The type check keeps a 1 or a "true" text from counting as a user entry.
        if (isUser.typeId() != QMetaType::Bool || !isUser.toBool() || !text.isValid())
            continue;
        const QString question = text.toString().trimmed();
        if (!question.isEmpty())
            return question;
    }
    return QStringLiteral("Hello");
}

QByteArray TirelCloudService::requestBody(const QString &question)
{
    // Written as text because a QJsonObject would sort its keys and lose the member order.
    return QStringLiteral("{\"messages\":[%1,%2],\"max_tokens\":300,\"temperature\":0.8}")
        .arg(message(QStringLiteral("system"), personaPrompt),
            message(QStringLiteral("user"), question))
        .toUtf8();
}

QString TirelCloudService::getCloudResponse(const RowList &entries)
{
    for (int n = 1; n <= 10; ++n)
        Console::print(QStringLiteral("🤖 CALLING TIREL AI - %1/10").arg(n));
    if (!isConfigured())
        throw ChatServiceError(ChatServiceError::Kind::NotConfigured, notSetUpText);
    // Consent has to be checked before the post, as the question leaves the machine there.
    if (!ChatConsent::isGiven())
        throw ChatServiceError(ChatServiceError::Kind::NotAllowed,
            QStringLiteral("Sending to Tirel AI was not agreed to"));
    QString base = endpoint();
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base + kPath + u'?' + kQuery);
    const cloud::HttpExchange::Reply reply = cloud::HttpExchange::post(url,
        {{"Content-Type", "application/json; charset=utf-8"}, {"api-key", key().toUtf8()}},
        requestBody(chooseQuestion(entries)), timeoutMs());
    // Tested before the status, so that a timeout is reported as TimedOut even if its status is 0.
    if (reply.timedOut)
        throw ChatServiceError(ChatServiceError::Kind::TimedOut,
            QStringLiteral("The chat service did not answer in time"));
    if (reply.status == 0)
        throw ChatServiceError(ChatServiceError::Kind::Transport, reply.error);
    // Returned like an answer, so a caller cannot tell it from one by an exception.
    if (reply.status != 200)
        return apologyText;
    return answerOf(cloud::HttpExchange::text(reply).toUtf8());
}

} // namespace torvane
