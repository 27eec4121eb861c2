/*
 * Keeps the processor busy for 200 ms and expects the meter to report a share above 0 and at most
 * 1.
 */
#include "core/process_cpu_meter.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProcessCpuMeter, MeasuresTheShareOfProcessorTimeThisProcessUsed)
{
    ProcessCpuMeter meter;
    QElapsedTimer busy;
    busy.start();
    // Being volatile stops the compiler from dropping the additions.
    volatile double sink = 0;
    while (busy.elapsed() < 200)
        sink = sink + 1.0;
    const auto load = meter.sample();
    ASSERT_TRUE(load.has_value());
    EXPECT_GT(*load, 0.0) << "a busy loop uses processor time";
    EXPECT_LE(*load, 1.0);
}

} // namespace
} // namespace torvane
