/*
 * Checks background jobs that hand their result, a value or a caught exception, to a callback on
 * the thread that started them. A test starts jobs for an owner object and then has to run the
 * event loop itself, because results arrive as events. Semaphores hold jobs back where a test
 * needs to act or count before they finish.
 */
#include "ui/foundation/run_async.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <stdexcept>

namespace torvane {
namespace {

// Runs the event loop until `done` holds; the limit only keeps a broken test from hanging.
void pump(const std::function<bool()> &done)
{
    QDeadlineTimer limit(10'000);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(RunAsync, DeliversTheValueOrTheErrorOnTheUiThread)
{
    QObject owner;
    std::optional<AsyncResult<int>> good;
    std::optional<AsyncResult<int>> bad;
    std::optional<AsyncResult<void>> plain;
    const auto uiThread = QThread::currentThread();
    QThread *doneThread = nullptr;
    runAsync(
        &owner, [] { return 6 * 7; },
        [&](const AsyncResult<int> &r) {
            good = r;
            doneThread = QThread::currentThread();
        });
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void, not int.
    runAsync(
        &owner, []() -> int { throw std::runtime_error("Failed to load: offline"); },
        [&](const AsyncResult<int> &r) { bad = r; });
    runAsync(
        &owner, [] {}, [&](const AsyncResult<void> &r) { plain = r; });
    pump([&] { return good && bad && plain; });
    ASSERT_TRUE(good && bad && plain);
    EXPECT_TRUE(good->ok());
    EXPECT_EQ(good->value(), 42);
    EXPECT_EQ(doneThread, uiThread);
    EXPECT_FALSE(bad->ok());
    EXPECT_EQ(bad->error(), "Failed to load: offline");
    EXPECT_TRUE(plain->ok());
}

TEST(RunAsync, SkipsDoneOnceTheOwnerIsGone)
{
    auto *owner = new QObject;
    // Holds the job until the owner has been deleted, so the result cannot be delivered first.
    std::binary_semaphore release(0);
    std::atomic<bool> worked = false;
    bool called = false;
    runAsync(
        owner,
        [&] {
            release.acquire();
            worked = true;
            return 1;
        },
        [&](const AsyncResult<int> &) { called = true; });
    delete owner;
    release.release();
    // Waiting for the pool first means that a result wrongly posted would already be in the queue
    // when events are processed. It also keeps the locals captured by reference alive until the
    // job is done with them.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(worked);
    EXPECT_FALSE(called);
}

// What a bench waits on before it calls a screen ready: the pool's own count also takes in the
// painter's helpers, so the jobs are counted apart, a failed one as well as one that answered.
TEST(RunAsync, CountsEachJobUntilItsResultIsOnItsWay)
{
    QObject owner;
    // Counted from whatever is in flight already, so the test does not rely on starting at zero.
    const int before = runAsyncJobsInFlight();
    std::counting_semaphore<2> release(0);
    bool answered = false;
    bool failed = false;
    runAsync(
        &owner,
        [&] {
            release.acquire();
            return 1;
        },
        [&](const AsyncResult<int> &r) { answered = r.ok(); });
    runAsync(
        &owner,
        [&]() -> int {
            release.acquire();
            throw std::runtime_error("offline");
        },
        [&](const AsyncResult<int> &r) { failed = !r.ok(); });
    // Neither job can finish before the semaphore is released, whether it is running or still
    // queued, so the count is exact here.
    EXPECT_EQ(runAsyncJobsInFlight(), before + 2);
    release.release(2);
    pump([&] { return answered && failed; });
    // A callback can run while its job is still winding down on the pool thread, so the count is
    // read only after the pool is idle.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(failed);
    EXPECT_EQ(runAsyncJobsInFlight(), before);
}

} // namespace
} // namespace torvane
