/*
 * Drives the throttle with a clock the test moves by hand, so waits of many seconds are checked
 * without sleeping.
 */
#include "core/attempt_throttle.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using std::chrono::seconds;
using std::chrono::steady_clock;

TEST(AttemptThrottle, WaitGrowsAfterRepeatedFailuresAndSuccessClearsIt)
{
    // The throttle's clock reads this variable by reference, so it has to outlive the throttle.
    steady_clock::time_point now {};
    AttemptThrottle throttle([&] { return now; });

    throttle.recordFailure("org");
    throttle.recordFailure("org");
    EXPECT_TRUE(throttle.mayAttempt("org")); // the first failures cost nothing

    // The third failure is the first to cost a wait, and each further one here doubles it.
    const qint64 expected[] = {1, 2, 4, 8};
    for (qint64 wait : expected) {
        throttle.recordFailure("org");
        EXPECT_EQ(throttle.secondsToWait("org"), wait);
        EXPECT_FALSE(throttle.mayAttempt("org"));
        EXPECT_TRUE(throttle.mayAttempt("other")); // keys are independent
        // The wait is over at exactly its last second, not one tick later.
        now += seconds(wait);
        EXPECT_TRUE(throttle.mayAttempt("org"));
    }

    // The clock stands still here, so the wait stops growing at the cap.
    for (int i = 0; i < 20; ++i)
        throttle.recordFailure("org");
    EXPECT_EQ(throttle.secondsToWait("org"), AttemptThrottle::kMaxWait.count());

    throttle.recordSuccess("org");
    EXPECT_TRUE(throttle.mayAttempt("org"));
    throttle.recordFailure("org");
    EXPECT_TRUE(throttle.mayAttempt("org"));
}

} // namespace
} // namespace torvane
