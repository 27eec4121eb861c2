#pragma once

#include <QElapsedTimer>

#include <optional>

namespace torvane {

// How busy this process keeps the machine: the processor time it used between two samples as a
// share of all the machine's processors over that wall time, 0 to 1.
//
//   ProcessCpuMeter meter;           // the first sample starts the count
//   ... later: if (auto load = meter.sample()) show(*load);
class ProcessCpuMeter
{
public:
    ProcessCpuMeter();
    // Nothing on the first call after construction, or when no time has passed.
    std::optional<double> sample();

private:
    static double processSeconds();

    QElapsedTimer m_wall;
    double m_lastProcess = 0;
    bool m_started = false;
};

} // namespace torvane
