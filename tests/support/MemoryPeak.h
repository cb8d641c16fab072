#pragma once
// How high the process's memory went while a step ran.
#include <windows.h>
#include <psapi.h>

#include <cstddef>

namespace testsupport {

// Under Wine the memory counters are Linux's: the working set is the resident set and
// its peak a true high-water mark, while PeakPagefileUsage only repeats the present
// figure. Memory counts once it is written: a block allocated and never touched shows
// nowhere, a file read whole or a picture decoded whole does.
class WorkingSetPeak {
public:
    WorkingSetPeak() { Read(start_, peakAtStart_); }

    // How far above its start the working set went, when that set a new peak for the
    // process; 0 when it stayed below a peak reached before (a rise under that is unseen).
    std::size_t Rise() const {
        std::size_t now = 0, peak = 0;
        Read(now, peak);
        return peak > peakAtStart_ ? peak - start_ : 0;
    }

private:
    static void Read(std::size_t& now, std::size_t& peak) {
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
        now = pmc.WorkingSetSize;
        peak = pmc.PeakWorkingSetSize;
    }

    std::size_t start_ = 0, peakAtStart_ = 0;
};

}  // namespace testsupport
