#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace torvane {

// What a background job handed back: its value, or the text of the exception it threw.
template <typename T> class AsyncResult
{
public:
    static AsyncResult fromValue(T value) { return AsyncResult(std::move(value), {}); }
    static AsyncResult fromError(QString error)
    {
        return AsyncResult(std::nullopt, std::move(error));
    }

    bool ok() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const QString &error() const { return m_error; }

private:
    AsyncResult(std::optional<T> value, QString error)
        : m_value(std::move(value))
        , m_error(std::move(error))
    { }
    std::optional<T> m_value;
    QString m_error;
};

template <> class AsyncResult<void>
{
public:
    static AsyncResult fromValue() { return AsyncResult(true, {}); }
    static AsyncResult fromError(QString error) { return AsyncResult(false, std::move(error)); }

    bool ok() const { return m_ok; }
    const QString &error() const { return m_error; }

private:
    AsyncResult(bool ok, QString error)
        : m_ok(ok)
        , m_error(std::move(error))
    { }
    bool m_ok;
    QString m_error;
};

namespace detail {

inline QString describeCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace detail

// The jobs runAsync has started whose result is not yet on its way to the owner's thread. The
// thread pool's own count is no measure of them: the painter splits large fills across the same
// pool.
inline std::atomic<int> &runAsyncJobsInFlight()
{
    static std::atomic<int> jobs {0};
    return jobs;
}

// Runs `work` on the thread pool and then `done(AsyncResult<R>)` on the thread of `owner` (the
// UI thread for a screen), but only while `owner` still exists. An exception thrown by `work`
// arrives as result.error(), so the screen can show it:
//
//   runAsync(this, [] { return AccountService::getAccounts(); },
//            [this](const AsyncResult<RowList> &result) {
//                if (!result.ok()) return MessageComponent::error(this, result.error()), void();
//                fill(result.value());
//            });
//
// `work` must not touch widgets; it receives nothing, so capture plain values only.
template <typename Work, typename Done> void runAsync(QObject *owner, Work work, Done done)
{
    using R = std::invoke_result_t<Work>;
    QPointer<QObject> guard(owner);
    ++runAsyncJobsInFlight();
    QThreadPool::globalInstance()->start(
        [guard, work = std::move(work), done = std::move(done)]() mutable {
            std::optional<AsyncResult<R>> result;
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    result = AsyncResult<R>::fromValue();
                } else {
                    result = AsyncResult<R>::fromValue(work());
                }
            } catch (...) {
                result = AsyncResult<R>::fromError(detail::describeCurrentException());
            }
            // Delivered through the application object, which outlives every screen; the owner is
            // looked at only on the UI thread, where it is deleted.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard = std::move(guard), done = std::move(done),
                    result = std::move(*result)]() mutable {
                    if (guard)
                        done(result);
                },
                Qt::QueuedConnection);
            --runAsyncJobsInFlight();
        });
}

// From inside a runAsync job's work: hands `value` to `take` on the thread of the owner `guard`
// names, while the owner still exists, ahead of the job's own result. A job that reads in steps
// lets the screen build what the first step shows while the next one is read.
template <typename T, typename Take>
void deliverEarly(const QPointer<QObject> &guard, T value, Take take)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, value = std::move(value), take = std::move(take)]() mutable {
            if (guard)
                take(value);
        },
        Qt::QueuedConnection);
}

} // namespace torvane
