/*
 * Runs a loopback TCP server on its own thread and replies from a script. The constructor starts
 * the thread, sets up the server there and waits for the port; each connection then gets one
 * scripted reply, paced by a timer. shutDown() takes the server apart on that same thread before
 * stopping it.
 */
#include "scripted_http_peer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>

namespace torvane::test {

namespace {

constexpr qint64 kAhead = 256 * 1024; // what may wait unread in the connection

void answer(QTcpSocket *socket, const ScriptedHttpPeer::Script &script)
{
    socket->write(script.head);
    auto *timer = new QTimer(socket);
    // Shared because the count must outlive this call. With 2 pieces, two ticks write and the
    // third ends the reply; a negative count never reaches 0.
    auto left = std::make_shared<int>(script.pieces);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, left, script] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return timer->stop();
        // A tick skipped here does not use up a piece, so a slow reader still gets them all and
        // unsent data stays bounded.
        if (socket->bytesToWrite() > kAhead)
            return;
        if (*left == 0) {
            timer->stop();
            if (!script.keepOpen)
                socket->disconnectFromHost();
            return;
        }
        socket->write(script.piece);
        if (*left > 0)
            --*left;
    });
    timer->start(script.everyMs);
}

} // namespace

ScriptedHttpPeer::ScriptedHttpPeer(Script script)
    : m_thread(std::make_unique<QThread>())
    , m_requests(std::make_shared<std::atomic_int>(0))
{
    m_context = new QObject;
    m_context->moveToThread(m_thread.get());
    m_thread->start();
    // Blocks until the server listens, so m_port can be read below without a race.
    QMetaObject::invokeMethod(
        m_context,
        [this, script, requests = m_requests] {
            m_server = new QTcpServer(m_context);
            QObject::connect(
                m_server, &QTcpServer::newConnection, m_server, [this, script, requests] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                        QObject::connect(
                            socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                        QObject::connect(
                            socket, &QTcpSocket::readyRead, socket, [socket, script, requests] {
                                socket->readAll();
                                // A request may arrive in several reads; only the first on a
                                // connection starts a reply and counts.
                                if (socket->property("answered").toBool())
                                    return;
                                socket->setProperty("answered", true);
                                ++*requests;
                                answer(socket, script);
                            });
                    }
                });
            if (m_server->listen(QHostAddress::LocalHost, 0))
                m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    if (m_port == 0) {
        // The destructor does not run when the constructor throws, so the thread must be stopped
        // here.
        shutDown();
        throw std::runtime_error("scripted HTTP peer: no free loopback port");
    }
}

ScriptedHttpPeer::~ScriptedHttpPeer()
{
    shutDown();
}

void ScriptedHttpPeer::shutDown()
{
    if (!m_thread)
        return;
    // Deleted on the thread it lives on, taking the server and its sockets along, and before
    // quit() ends the event loop this call needs.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
}

int ScriptedHttpPeer::requests() const
{
    return *m_requests;
}

} // namespace torvane::test
