/*
 * Moves log writing to one background thread fed by a queue of tasks. Callers push under m_mutex
 * and wake the loop, which runs one task at a time in order. Flushing waits on m_idle, and
 * destruction lets the loop drain the queue before joining.
 */
#include "log_file_writer.h"

#include "console.h"

#include <QFile>
#include <QFileInfo>

namespace torvane {

// The thread uses the mutex, queue and flags at once, so m_thread must stay the last member
// declared, as members are built in that order.
LogFileWriter::LogFileWriter()
    : m_thread([this] { loop(); })
{ }

LogFileWriter::~LogFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void LogFileWriter::append(const QString &path, const QString &line)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.emplace_back([path, line] { appendNow(path, line); });
    }
    m_wake.notify_one();
}

// Must not be called from the writer thread itself, which would then wait for a task only it can
// run.
void LogFileWriter::runAndWait(const std::function<void()> &work)
{
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.emplace_back([&] {
            work();
            // The lock is held through notify_all so that the waiting caller cannot return and
            // destroy doneSignal while it is still in use.
            std::lock_guard doneLock(doneMutex);
            done = true;
            doneSignal.notify_all();
        });
    }
    m_wake.notify_one();
    std::unique_lock doneLock(doneMutex);
    doneSignal.wait(doneLock, [&] { return done; });
}

void LogFileWriter::flush()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last task is taken off the queue before it runs, and
    // m_busy covers that time.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void LogFileWriter::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Stopping counts only once the queue is empty, so lines queued before destruction are
        // still written.
        if (m_queue.empty() && m_stopping)
            return;
        auto task = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        // The task runs unlocked so that callers can go on queueing during slow disk work.
        lock.unlock();
        task();
        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

void LogFileWriter::appendNow(const QString &path, const QString &line)
{
    QFile file(path);
    // The size is tested before the append, so a file may pass the limit by its last line and is
    // emptied on the next call.
    if (QFileInfo(path).exists() && QFileInfo(path).size() > kMaxBytes) {
        if (!file.resize(0))
            Console::line(
                QtWarningMsg, QStringLiteral("Failed to clear log file: ") + file.errorString());
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Console::line(QtWarningMsg, QStringLiteral("Failed to write log: ") + file.errorString());
        return;
    }
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (file.write(bytes) != bytes.size())
        Console::line(QtWarningMsg, QStringLiteral("Failed to write log: ") + file.errorString());
}

} // namespace torvane
