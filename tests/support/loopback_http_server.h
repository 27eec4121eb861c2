#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QObject;
class QThread;

namespace torvane::test {

// An HTTP server on a free loopback port for the fakes of network peers. It serves from a thread
// of its own, so callers on any thread (the test's own included) may block on their requests;
// every request goes to the handler on that thread.
class LoopbackHttpServer
{
public:
    using Handler = std::function<void(const QHttpServerRequest &, QHttpServerResponder &&)>;

    // `peer` names the fake in the error thrown when no port is free.
    LoopbackHttpServer(Handler handler, const char *peer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    quint16 port() const { return m_port; }
    // Runs the work on the server's thread and waits for it.
    void onServerThread(const std::function<void()> &work);
    void stop(); // closes the port: later requests cannot connect

private:
    std::unique_ptr<QThread> m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    std::unique_ptr<QHttpServer> m_server; // made, used and destroyed on m_thread
    quint16 m_port = 0;
};

} // namespace torvane::test
