#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <memory>

class QObject;
class QTcpServer;
class QThread;

namespace torvane::test {

// A loopback peer, on a free port of its own thread, that answers every request with bytes laid
// out by the test rather than by an HTTP server: a reply cut short of the length it announces,
// one that drips or never ends, a redirect. It writes `head` (status line and headers) at once,
// then `piece` `pieces` times `everyMs` apart (without end when `pieces` is negative, never
// ahead of what the client reads), then closes the connection unless `keepOpen`.
class ScriptedHttpPeer
{
public:
    struct Script
    {
        QByteArray head;
        QByteArray piece;
        int pieces = 1;
        int everyMs = 0;
        bool keepOpen = false;
    };

    explicit ScriptedHttpPeer(Script script);
    ~ScriptedHttpPeer();
    ScriptedHttpPeer(const ScriptedHttpPeer &) = delete;
    ScriptedHttpPeer &operator=(const ScriptedHttpPeer &) = delete;

    quint16 port() const { return m_port; }
    int requests() const; // how many requests it answered

private:
    void shutDown();

    std::unique_ptr<QThread> m_thread;
    QObject *m_context = nullptr; // lives on m_thread, with the server and its connections
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    std::shared_ptr<std::atomic_int> m_requests;
};

} // namespace torvane::test
