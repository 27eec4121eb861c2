/*
 * Carries a signal into the Qt event loop: the handler writes a byte to one end of a socket pair,
 * and a notifier on the other end makes the loop exit with code 0.
 */
#include "app/termination_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace torvane {

namespace {

// Shared by the whole process because a signal handler gets no object, so only one
// TerminationSignal may live at a time.
int terminationFds[2] = {-1, -1};

} // namespace

TerminationSignal::TerminationSignal(QObject *parent)
    : QObject(parent)
{
    // Without the pair no handler is installed, and the null notifier tells the destructor to do
    // nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationFds) != 0)
        return;
    m_notifier = new QSocketNotifier(terminationFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::quitOnSignal);
    struct sigaction action = {};
    action.sa_handler = &TerminationSignal::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    // Handlers go before the descriptors close, so none writes to a closed one.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    ::close(terminationFds[0]);
    ::close(terminationFds[1]);
    terminationFds[0] = terminationFds[1] = -1;
}

void TerminationSignal::handle(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationFds[0], &byte, 1);
}

void TerminationSignal::quitOnSignal()
{
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(terminationFds[1], &byte, 1);
    QCoreApplication::exit(0);
}

} // namespace torvane
