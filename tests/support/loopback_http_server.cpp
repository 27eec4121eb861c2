/*
 * Keeps an HTTP server on its own thread by sending the work that makes, stops or uses it through
 * a context object living there. Each such call blocks until done, so m_port is set before the
 * constructor reads it.
 */
#include "loopback_http_server.h"

#include <QHttpServer>
#include <QThread>

#include <stdexcept>
#include <string>

namespace torvane::test {

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const char *peer)
    : m_thread(std::make_unique<QThread>())
{
    m_context = new QObject;
    m_context->moveToThread(m_thread.get());
    m_thread->start();
    onServerThread([this, handler = std::move(handler)] {
        m_server = std::make_unique<QHttpServer>();
        m_server->setMissingHandler(handler);
        m_port = m_server->listen(QHostAddress::LocalHost, 0);
    });
    if (m_port == 0) {
        onServerThread([this] {
            m_server.reset();
            delete m_context;
        });
        m_thread->quit();
        m_thread->wait();
        throw std::runtime_error(std::string(peer) + ": no free loopback port");
    }
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
    // The context goes after the server, whose removal still needs it.
    onServerThread([this] { delete m_context; });
    m_thread->quit();
    m_thread->wait();
}

// Must not be called from the server's thread, a handler included: it would wait for itself.
void LoopbackHttpServer::onServerThread(const std::function<void()> &work)
{
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

void LoopbackHttpServer::stop()
{
    onServerThread([this] { m_server.reset(); });
}

} // namespace torvane::test
