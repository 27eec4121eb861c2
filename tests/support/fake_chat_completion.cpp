/*
 * Answers chat-completion calls over loopback HTTP with whatever the test last set, and lets the
 * test read back what was asked. Requests are handled on the server's thread while the test
 * changes the answer or reads the log from its own, so both go through m_mutex. A silent answer
 * parks its responder until the destructor runs.
 */
#include "fake_chat_completion.h"

#include "support/installation_setting.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace torvane::test {

FakeChatCompletion::FakeChatCompletion()
    : m_answer(reply(QStringLiteral("Fake answer")))
    , m_server([this](const QHttpServerRequest &request,
                   QHttpServerResponder &&out) { handle(request, std::move(out)); },
          "fake chat completion")
{
    // The port is known only once m_server has been built, so the settings are written here.
    setInstallationSetting(QStringLiteral("chat_endpoint"),
        QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()));
    setInstallationSetting(QStringLiteral("chat_key"), QStringLiteral("fake-chat-key"));
}

FakeChatCompletion::~FakeChatCompletion()
{
    // The parked responders are used on the server's thread, so they are destroyed there, which
    // has to happen before the server stops.
    m_server.onServerThread([this] { m_silent.clear(); });
    m_server.stop();
}

FakeChatCompletion::Answer FakeChatCompletion::reply(const QString &content)
{
    const QJsonObject message {{"role", "assistant"}, {"content", content}};
    const QJsonObject body {{"choices", QJsonArray {QJsonObject {{"message", message}}}}};
    return Answer {200, QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

void FakeChatCompletion::handle(const QHttpServerRequest &request, QHttpServerResponder &&out)
{
    Request r;
    r.path = request.url().path();
    r.query = request.url().query(QUrl::FullyEncoded);
    for (const auto &[name, value] : request.headers())
        r.headers.insert(name.toLower(), value);
    r.body = request.body();
    Answer answer;
    {
        // The answer is copied under the lock and sent outside it, so a later answer() affects
        // only later requests.
        std::lock_guard lock(m_mutex);
        m_requests << r;
        answer = m_answer;
    }
    if (answer.silent) {
        // Keeping the responder alive leaves the request open, so the caller runs into its own
        // time-out.
        m_silent.push_back(std::make_unique<QHttpServerResponder>(std::move(out)));
        return;
    }
    out.write(answer.body, {{"Content-Type", answer.contentType}},
        QHttpServerResponder::StatusCode(answer.status));
}

void FakeChatCompletion::answer(const Answer &answer)
{
    std::lock_guard lock(m_mutex);
    m_answer = answer;
}

QList<FakeChatCompletion::Request> FakeChatCompletion::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QStringList FakeChatCompletion::questions() const
{
    QStringList out;
    for (const Request &r : requests()) {
        const QJsonArray messages
            = QJsonDocument::fromJson(r.body).object().value("messages").toArray();
        // The question is the second message, whatever its role. A body with fewer messages adds
        // an empty string, which keeps the list in step with requests().
        out << messages.at(1).toObject().value("content").toString();
    }
    return out;
}

void FakeChatCompletion::setTimeout(int milliseconds)
{
    setInstallationSetting(QStringLiteral("chat_timeout_ms"), milliseconds);
}

} // namespace torvane::test
