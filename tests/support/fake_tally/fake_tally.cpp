/*
 * Answers posted XML envelopes by the report name found in them, and writes the settings that lead
 * the client here. For each request the handler logs the envelope and its report, then looks for
 * that report's own answer, the default one, and last an error line. Answers should be set before
 * the client posts, since the lookup happens on arrival. The mutex guards answers and logs, while
 * held-back responders stay on the server's thread.
 */
#include "fake_tally.h"

#include "core/app_paths.h"

#include <QDir>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>

namespace torvane::test {

namespace {

// Takes the first report name in the envelope, or an empty string if there is none. "&amp;" is
// replaced last so that text is unescaped just once: "&amp;lt;" becomes "&lt;", not "<".
QString reportOf(const QString &envelope)
{
    static const QRegularExpression report(QStringLiteral("<REPORTNAME>(.*?)</REPORTNAME>"));
    QString name = report.match(envelope).captured(1);
    for (const auto &[escaped, plain] :
        {std::pair {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        name.replace(QLatin1String(escaped), QLatin1String(plain));
    return name;
}

// The QSettings object is local, so its destructor writes the value to the file before this
// returns.
void writeSetting(const QString &key, const QVariant &value)
{
    QSettings settings(
        QDir(AppPaths::appConfig()).filePath(QStringLiteral("torvane.conf")), QSettings::IniFormat);
    settings.setValue(key, value);
}

} // namespace

FakeTally::FakeTally()
    : m_server([this](const QHttpServerRequest &request,
                   QHttpServerResponder &&out) { handle(request, std::move(out)); },
        "fake Tally")
{
    setPort(m_server.port());
}

FakeTally::~FakeTally()
{
    stop();
}

void FakeTally::handle(const QHttpServerRequest &request, QHttpServerResponder &&out)
{
    const QString envelope = QString::fromUtf8(request.body());
    const QString report = reportOf(envelope);
    // The answer is copied under the lock and sent after it is released, so writing the reply does
    // not hold up the test's own calls.
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        m_envelopes << envelope;
        m_reports << report;
        const auto it = m_answers.constFind(report);
        if (it != m_answers.constEnd())
            answer = *it;
        else if (m_default)
            answer = *m_default;
        else
            answer.body = QStringLiteral("<ENVELOPE><LINEERROR>Could not find Report '%1'!"
                                         "</LINEERROR></ENVELOPE>")
                              .arg(report)
                              .toUtf8();
    }
    if (answer.silent) {
        // Moving the responder into the list keeps it alive past this call, so the client goes on
        // waiting until stop() clears the list.
        m_silent.push_back(std::make_unique<QHttpServerResponder>(std::move(out)));
        return;
    }
    out.write(answer.body, {{"Content-Type", answer.contentType}},
        QHttpServerResponder::StatusCode(answer.status));
}

void FakeTally::answer(const QString &report, const QByteArray &body)
{
    answer(report, Answer {body});
}

void FakeTally::answer(const QString &report, const Answer &answer)
{
    std::lock_guard lock(m_mutex);
    // A second answer for the same report replaces the first.
    m_answers.insert(report, answer);
}

void FakeTally::answerAll(const Answer &answer)
{
    std::lock_guard lock(m_mutex);
    m_default = answer;
}

QStringList FakeTally::envelopes() const
{
    std::lock_guard lock(m_mutex);
    return m_envelopes;
}

QStringList FakeTally::reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

void FakeTally::stop()
{
    // The waiting responders are destroyed on the thread that uses them, and while the server is
    // still there.
    m_server.onServerThread([this] { m_silent.clear(); });
    m_server.stop();
}

void FakeTally::setPort(quint16 port)
{
    writeSetting(QStringLiteral("tally_host"), QStringLiteral("127.0.0.1"));
    writeSetting(QStringLiteral("tally_port"), port);
}

void FakeTally::setTimeouts(int connectMs, int replyMs)
{
    writeSetting(QStringLiteral("tally_connect_timeout_ms"), connectMs);
    writeSetting(QStringLiteral("tally_reply_timeout_ms"), replyMs);
}

void FakeTally::setExchangeLimits(int exchangeMs, int replyLimitMb)
{
    writeSetting(QStringLiteral("tally_exchange_timeout_ms"), exchangeMs);
    writeSetting(QStringLiteral("tally_reply_limit_mb"), replyLimitMb);
}

// The system picks a free port and the probe gives it up again, so a connection to it is refused
// as long as no other program takes it.
quint16 FakeTally::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace torvane::test
