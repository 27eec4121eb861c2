/*
 * Divides the processor time used since the last sample by the wall time and the number of cores.
 * The constructor takes the baseline sample, so a caller's first sample() measures from
 * construction.
 */
#include "process_cpu_meter.h"

#include <QThread>

#include <sys/resource.h>

#include <algorithm>

namespace torvane {

ProcessCpuMeter::ProcessCpuMeter()
{
    sample();
}

double ProcessCpuMeter::processSeconds()
{
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::optional<double> ProcessCpuMeter::sample()
{
    const double process = processSeconds();
    if (!m_started) {
        m_started = true;
        m_lastProcess = process;
        m_wall.start();
        return std::nullopt;
    }
    const double wall = m_wall.nsecsElapsed() / 1e9;
    m_wall.restart();
    const double used = process - m_lastProcess;
    m_lastProcess = process;
    if (wall <= 0)
        return std::nullopt;
    const int cores = std::max(1, QThread::idealThreadCount());
    // For example, 2 s of processor time over 1 s on 8 cores gives 0.25. The clamp also turns a
    // negative difference, after a failed reading of 0, into 0.
    return std::clamp(used / (wall * cores), 0.0, 1.0);
}

} // namespace torvane
