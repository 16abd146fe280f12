// The clock and the median every benchmark times with. Header only: this
// folder has no CMakeLists.txt, so it is no deliverable of its own; the
// benchmarks reach it through the INTERFACE target benchcommon.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace wbbench {

// Milliseconds on the performance counter, from an arbitrary origin: only
// differences mean anything.
inline double NowMs()
{
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return double(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / ticksPerMs;
}

// The middle value, the mean of the middle two for an even count; 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace wbbench
