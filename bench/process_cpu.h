#pragma once

#include <sys/resource.h>

namespace vorela {

// CPU seconds (user and system) of this process and of its children that
// have ended.
inline double processAndChildrenCpuSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

}  // namespace vorela
