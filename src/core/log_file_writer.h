#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace torvane {

// One background thread that performs the log file's disk work in the order it was asked for,
// so that writing a line costs the caller only a queue push.
class LogFileWriter
{
public:
    static constexpr qint64 kMaxBytes = 5'242'880;

    LogFileWriter();
    ~LogFileWriter();
    LogFileWriter(const LogFileWriter &) = delete;
    LogFileWriter &operator=(const LogFileWriter &) = delete;

    // Queues: empty the file when it is longer than kMaxBytes, then append the line.
    void append(const QString &path, const QString &line);
    // Runs `work` on the writer thread after everything queued before it, and waits for it.
    void runAndWait(const std::function<void()> &work);
    void flush();

    static void appendNow(const QString &path, const QString &line);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace torvane
