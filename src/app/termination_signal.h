#pragma once

#include <QObject>

class QSocketNotifier;

namespace torvane {

// Ends the event loop when the process is asked to stop (SIGTERM, SIGINT, SIGHUP), so a session
// ending or a `kill` closes the store the way quitting does. A signal handler may only write to a
// descriptor; the loop reads it and quits.
class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

private:
    static void handle(int signal);
    void quitOnSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace torvane
